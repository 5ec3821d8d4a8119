// Push-up test: upper-body muscular endurance, scored against the push-up norms.
#pragma once

#include "assessments/assessment_sequence_data.h"
#include "assessments/norms.h"

namespace kestrova {

struct Context;

extern const NormTable kPushUpNorms;
extern const DialogData kPushUpEquipmentDialog;
extern const DialogData kPushUpEntryDialog; // data block: PushUpText
extern const NormResultsLayout kPushUpResultsLayout;
extern const AssessmentTexts kPushUpTexts;

// Command cmPushUpTest: precondition, equipment, entry, results.
void PushUpCommand(Context& context);

} // namespace kestrova
