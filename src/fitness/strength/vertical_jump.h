// Vertical jump: leg power from the jump height and the bodyweight (Lewis formula).
#pragma once

#include "fitness/test_sequence_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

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

inline constexpr std::string_view kJumpBelowBaseMessage =
    "Highest point reached is below the base height";

extern const DialogData kVerticalJumpIntroDialog;
// Data block: JumpHighestText, then JumpBaseHeightText.
extern const DialogData kVerticalJumpEnglishEntryDialog;
extern const DialogData kVerticalJumpMetricEntryDialog;
extern const TestTexts kVerticalJumpEnglishTexts;
extern const TestTexts kVerticalJumpMetricTexts;
const TestTexts& VerticalJumpTexts(std::uint8_t metric); // a damaged flag reads as English

// The jump in inches or centimeters and the power index.
DialogContent BuildVerticalJumpResults(std::string_view userName, std::string_view verticalJumpText,
                                       std::string_view powerIndexText, std::uint8_t metric);

} // namespace kestrova
