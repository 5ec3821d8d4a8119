// Vertical jump: leg power from the jump height and the bodyweight (Lewis formula).
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

struct Context;
struct TSubjectData;

struct VerticalJumpResult {
    bool valid = false;           // false: highest point below the base height, no power index
    double jump = 0;              // highest point minus base height, in the unit of entry
    double powerIndex = 0;        // kilogram-meters per second
    std::string powerIndexText;   // two decimals, width 7, at most 8 characters
    std::string verticalJumpText; // two decimals, width 5, at most 8 characters
};

// Heights in inches and bodyweight in pounds (metric 0, or a damaged flag), or
// centimeters and kilograms (metric 1).
VerticalJumpResult ComputeVerticalJump(double highest, double baseHeight, double bodyWeight,
                                       std::uint8_t metric);

// On the subject record, from JumpHighest, JumpBaseHeight, BodyWeight and Metric (the
// caller has converted both heights): clears ResultsSaved and stores PowerIndex,
// PowerIndexText and VerticalJumpText. A highest point below the base height stores no
// result (0, "0", "0", as after New User) and returns false; the caller then shows
// kJumpBelowBaseMessage.
bool ComputeVerticalJump(TSubjectData& subject);

inline constexpr std::string_view kJumpBelowBaseMessage =
    "Highest point reached is below the base height";

extern const DialogData kVerticalJumpIntroDialog;
// Data block: JumpHighestText, then JumpBaseHeightText.
extern const DialogData kVerticalJumpEnglishEntryDialog;
extern const DialogData kVerticalJumpMetricEntryDialog;
extern const AssessmentTexts kVerticalJumpEnglishTexts;
extern const AssessmentTexts kVerticalJumpMetricTexts;
const AssessmentTexts& VerticalJumpTexts(std::uint8_t metric); // a damaged flag reads as English

// The jump in inches or centimeters and the power index.
DialogContent BuildVerticalJumpResults(std::string_view userName, std::string_view verticalJumpText,
                                       std::string_view powerIndexText, std::uint8_t metric);

// Command cmVerticalJump: precondition, introduction, entry, computation and results.
void VerticalJumpCommand(Context& context);

} // namespace kestrova
