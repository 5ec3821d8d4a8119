// Unit conversion factors, each as the computations use it: the program rounds them, and
// every result depends on the rounding, so these are the only spellings of them.
#pragma once

namespace kestrova {

inline constexpr double kCentimetersPerInch = 2.54;
inline constexpr double kInchesPerCentimeter = 0.3937;
inline constexpr double kKilogramsPerPound = 0.4536;
inline constexpr double kPoundsPerKilogram = 2.2046;
inline constexpr double kMetersPerYard = 0.9144;
// The Lewis power index takes the body mass with a coarser factor than everything else.
inline constexpr double kLewisPoundsPerKilogram = 2.205;
// The exact definitions, for the exports' change of unit system (the computations keep
// the rounded factors above).
inline constexpr double kExactKilogramsPerPound = 0.45359237;
inline constexpr double kKilometersPerMile = 1.609344;

} // namespace kestrova
