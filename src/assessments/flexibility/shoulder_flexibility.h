// Shoulder flexibility test: for each shoulder, whether the fingertips of both hands
// touch behind the back, rated Good, Fair or Poor.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrova {

struct Context;
struct TSubjectData;

// The outcomes in choice order (0, 1, 2), as radio items and as ratings.
inline constexpr std::array<std::string_view, 3> kShoulderChoiceItems{
    "~F~ingers can touch",
    "Fingers ~N~ot touching, less than 2 inches apart",
    "Fingers not touching, ~M~ore than 2 inches apart",
};
inline constexpr std::array<std::string_view, 3> kShoulderRatings{"Good", "Fair", "Poor"};

// The rating of a choice; a choice outside 0..2 (a damaged file) keeps the current text.
std::string_view ShoulderRatingText(std::uint16_t choice, std::string_view current);

// ShoulderLeftText and ShoulderRightText from the two choices.
void ApplyShoulderRatings(TSubjectData& subject);

extern const DialogData kShoulderEquipmentDialog;
extern const DialogData kShoulderInstructionsDialog; // no input lines
// Data block: ShoulderLeftChoice, then ShoulderRightChoice.
extern const DialogData kShoulderChoiceDialog;
extern const AssessmentTexts kShoulderTexts; // precondition, equipment, instructions

// The choice dialog with the subject's name above the two groups.
DialogContent BuildShoulderChoice(std::string_view userName);

// The name and the two ratings, right shoulder first.
DialogContent BuildShoulderResults(std::string_view userName, std::string_view rightText,
                                   std::string_view leftText);

// The two choices; unless cancelled, the ratings and the results dialog, after which
// ShoulderTestDone is set and ResultsSaved cleared. No precondition of its own.
void ShoulderChoiceDialog(Context& context);

// Command cmShoulderFlexibility: precondition, equipment, instructions, then the choices.
void ShoulderCommand(Context& context);
// Command cmShoulderChoice (the data entry form's "Shoulder Flex"): the choices at once.
void ShoulderChoiceCommand(Context& context);

} // namespace kestrova
