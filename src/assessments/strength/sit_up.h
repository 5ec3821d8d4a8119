// Sit-up test: abdominal muscular endurance, bent-knee sit-ups in one minute.
#pragma once

#include "assessments/assessment_sequence_data.h"
#include "assessments/norms.h"

namespace kestrova {

struct Context;

extern const NormTable kSitUpNorms;
extern const DialogData kSitUpEquipmentDialog;
extern const DialogData kSitUpEntryDialog; // data block: SitUpText
extern const NormResultsLayout kSitUpResultsLayout;
extern const AssessmentTexts kSitUpTexts;

// Command cmSitUpTest: precondition, equipment, entry, results.
void SitUpCommand(Context& context);

} // namespace kestrova
