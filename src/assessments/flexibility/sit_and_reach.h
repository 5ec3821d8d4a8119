// Sit-and-reach test: lower back and hamstring flexibility, in centimeters with a
// meterstick or in inches with a yardstick, as the subject's units flag says.
#pragma once

#include "assessments/assessment_sequence_data.h"
#include "assessments/norms.h"

#include <cstdint>

namespace kestrova {

struct Context;

// Each holds the male and the female table.
extern const NormTable kSitReachEnglishNorms; // inches
extern const NormTable kSitReachMetricNorms;  // centimeters

extern const AssessmentTexts kSitReachEnglishTexts;
extern const AssessmentTexts kSitReachMetricTexts;

// The texts of the units flag (Metric: 1 metric, 0 English). A flag from a damaged file
// shows the English texts and no norm rows: no table applies to it.
const AssessmentTexts& SitReachTexts(std::uint8_t metric);

// The norm table of the units flag; for a damaged flag, a table with no groups.
const NormTable& SitReachNorms(std::uint8_t metric);

// Command cmSitAndReach: precondition, equipment, entry, results, in the units of the
// moment.
void SitReachCommand(Context& context);

} // namespace kestrova
