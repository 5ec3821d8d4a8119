// View Results: the display strings prepared from the subject record, the training heart
// rate, and the two full-screen pages that show everything recorded for the subject.
#pragma once

#include "core/display_strings.h"
#include "forms/dialog_data.h"

#include <cstdint>
#include <string_view>

namespace kestrova {

struct Context;
struct TSubjectData;

// The heart-rate-reserve formula at 65 %: with Age above 0, TrainingHeartRate =
// (220 - Age - HeartRate) * 0.65 + HeartRate and ExerciseHeartRateText its text with two
// decimals; with Age 0 or less nothing changes.
void ComputeTrainingHeartRate(TSubjectData& subject);

// Everything but the BMI and waist/hip ratio: the step-test result text, the shoulder
// rating words, the training heart rate, the display strings, and "N/A" in place of the
// oxygen consumption, one-repetition maximum, jump and power index texts that are not
// numbers (with the exercise name when the maximum is not one). An unknown Metric reads
// as English.
void PrepareResultDisplayStrings(TSubjectData& subject, ResultDisplayStrings& display);

// BMI and waist/hip ratio recomputed (each may show its message), then the rest.
void BuildResultDisplayStrings(Context& context);

// The pages: lines first, in their order, then the buttons. Page 1 closes with
// "~C~ontinue" (cmOK); page 2 with "~N~ext Page" (cmOK) or "~C~ancel" (cmCancel).
DialogContent BuildResultsPage1(const TSubjectData& subject, const ResultDisplayStrings& display);
DialogContent BuildResultsPage2(const TSubjectData& subject);

// Each builds its page, runs it modally and returns the command that closed it.
std::uint16_t ShowResultsPage1(Context& context);
std::uint16_t ShowResultsPage2(Context& context);

// Command cmViewResults: the display strings, then page 1 and page 2 in turn until page 2
// is cancelled.
void ViewResultsCommand(Context& context);

} // namespace kestrova
