// The conversions a history chart makes to show every session in the subject's latest
// units: one constant for each, the factors the program's computations use.
#pragma once

namespace kestrova::chartunits {

inline constexpr double kCentimetersPerInch = 2.54;
inline constexpr double kKilogramsPerPound = 0.4536;
inline constexpr double kKilometersPerMile = 1.609344;

} // namespace kestrova::chartunits
