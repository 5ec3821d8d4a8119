// Walk/run test: the distance covered in 12 minutes, in miles or kilometers as the units
// flag says, shown beside the walk/run norms (a longer distance is better).
#pragma once

#include "assessments/assessment_sequence_data.h"
#include "assessments/norms.h"

#include <array>
#include <cstdint>

namespace kestrova {

struct Context;

// Each holds the male and the female table.
extern const NormTable kWalkRunMilesNorms;      // Metric 0
extern const NormTable kWalkRunKilometersNorms; // Metric 1

// "Category = Male age 13-19" ... "Category = Female age 60 +", male first.
extern const std::array<BandTexts, 2> kWalkRunGroupLines;

// Data block: WalkRunText, kept as typed; the distance is not converted between units.
extern const AssessmentTexts kWalkRunMilesTexts;
extern const AssessmentTexts kWalkRunKilometersTexts;

// The texts of the units flag. A flag from a damaged file shows the miles texts and no
// norm rows: no table applies to it.
const AssessmentTexts& WalkRunTexts(std::uint8_t metric);

// Command cmWalkRunTest: precondition, equipment, entry, results, in the units of the
// moment.
void WalkRunCommand(Context& context);

} // namespace kestrova
