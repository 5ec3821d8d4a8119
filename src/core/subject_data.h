// The record of the current subject: user information, every test's entered texts, the
// numbers converted from them, the results and their display texts, units and flags.
//
// Members start as the record does at program start (numbers 0, texts empty); ResetSubject
// gives them their New User values. Lengths, weights and distances are in the units of
// `Metric`; skinfolds in mm, pulses in beats per minute, age in years. Consecutive fields
// loaded into one dialog keep the order of that dialog's controls.
#pragma once

#include "tv/text.h"

#include <cstdint>

namespace kestrova {

struct TSubjectData {
    // User information; the first nine fields are the user information dialog's block.
    tv::Text<20> UserName;
    tv::Text<3> AgeText;
    tv::Text<3> HeightText;
    tv::Text<10> DateText;
    tv::Text<3> HeartRateText;
    tv::Text<3> BodyWeightText;
    std::uint16_t UnitsChoice = 0; // 0 metric, 1 English
    tv::Text<5> IdealBodyFatText;
    std::uint16_t SexChoice = 0; // 0 male, 1 female
    double BodyWeight = 0;
    double Age = 0;
    double Height = 0;
    double HeartRate = 0;
    double IdealBodyFat = 0;

    // Status flags, 0 or 1.
    std::uint8_t UserInfoComplete = 0; // the tests' precondition
    std::uint8_t ResultsSaved = 0;     // 0: changed since the last Save or Retrieve
    std::uint8_t HaveResults = 0;      // something to print
    std::uint8_t Metric = 0;           // 1 metric (UnitsChoice 0), 0 English
    std::uint8_t ConfirmFlag = 0;      // 1 when the last "ERROR" box was closed with OK
    std::uint8_t ShoulderTestDone = 0;
    std::uint8_t StepTestDone = 0;
    std::uint8_t CompareViewed = 0;

    // Push-ups and sit-ups.
    tv::Text<5> PushUpText;
    double PushUpCount = 0;
    tv::Text<5> SitUpText;
    double SitUpCount = 0;
    // One-repetition maximum; the three texts are the 1RM dialog's block.
    tv::Text<2> OneRmRepsText;
    tv::Text<7> OneRmWeightText;
    tv::Text<20> OneRmExerciseName;
    double OneRmReps = 0;
    double OneRmWeight = 0;
    double OneRmPercent = 0;
    double OneRmValue = 0;
    tv::Text<7> OneRmResultText;
    // Vertical jump; the two texts are the jump dialog's block.
    tv::Text<8> JumpHighestText;
    tv::Text<8> JumpBaseHeightText;
    double JumpHighest = 0;
    double JumpBaseHeight = 0;
    double PowerIndex = 0; // kg-m/sec
    tv::Text<8> PowerIndexText;
    tv::Text<8> VerticalJumpText;

    // Sit-and-reach.
    tv::Text<5> SitReachText;
    double SitReachValue = 0;
    // Shoulder flexibility; the two choices (0 to 2) are the shoulder dialog's block.
    std::uint16_t ShoulderLeftChoice = 0;
    std::uint16_t ShoulderRightChoice = 0;
    tv::Text<4> ShoulderLeftText;
    tv::Text<4> ShoulderRightText;

    // Step test.
    tv::Text<5> StepTestPulseText;
    double StepTestPulse = 0;
    tv::Text<5> StepTestResultText; // kept as 4 characters in a results file
    // Walk/run.
    tv::Text<5> WalkRunText;
    double WalkRunDistance = 0;
    // Oxygen consumption; the two texts, time first, are that dialog's block.
    tv::Text<8> Vo2TimeText; // minutes
    tv::Text<8> Vo2DistanceText;
    double Vo2Distance = 0;
    double Vo2Time = 0;
    tv::Text<8> Vo2AbsoluteText;
    tv::Text<8> Vo2RelativeText;
    // Exercise heart rate, recomputed by the results view.
    double TrainingHeartRate = 0;
    tv::Text<6> ExerciseHeartRateText;

    // Male tape-measure estimate.
    tv::Text<6> MaleWaistText;
    double MaleLeanWeight = 0;
    double MaleBodyFatPercent = 0;
    double MaleWaist = 0;
    // Female tape-measure estimate; thigh to abdomen text is the female dialog's block.
    tv::Text<6> FemaleThighText;
    tv::Text<6> FemaleForearmText;
    std::uint16_t FemaleActivityChoice = 0; // 0 not athletic, 1 athletic
    tv::Text<6> FemaleAbdomenText;
    double FemaleLeanWeight = 0;
    double FemaleBodyFatPercent = 0;
    double FemaleThigh = 0;
    double FemaleForearm = 0;
    double FemaleAbdomen = 0;
    double FemaleConstantA = 0; // from the abdomen
    double FemaleConstantB = 0; // from the thigh
    double FemaleConstantC = 0; // from the forearm
    double FemaleConstantD = 0; // correction by age and activity level
    double FemaleFatWeight = 0;
    // Skinfolds (mm); the four texts are the skinfold dialog's block.
    tv::Text<4> SkinfoldAbdomenText;
    tv::Text<4> SkinfoldTricepsText;
    tv::Text<4> SkinfoldSuprailiacText;
    tv::Text<4> SkinfoldThighText;
    double SkinfoldAbdomen = 0;
    double SkinfoldThigh = 0;
    double SkinfoldTriceps = 0;
    double SkinfoldSuprailiac = 0;
    double SkinfoldBodyFatPercent = 0;
    double SkinfoldLeanWeight = 0;
    // The last body-fat estimate shown, and the ideal body weight.
    tv::Text<20> BodyFatPercentDisplay;
    tv::Text<20> LeanBodyWeightDisplay;
    tv::Text<6> BodyFatPercentText; // the display texts cut to 6 characters
    tv::Text<6> LeanBodyWeightText;
    double IdealBodyWeight = 0;
    tv::Text<6> IdealBodyWeightText;
    // Circumferences; the twelve texts are the circumference dialog's block.
    tv::Text<6> CircRightUpperArmText;
    tv::Text<6> CircLeftUpperArmText;
    tv::Text<6> CircRightForearmText;
    tv::Text<6> CircLeftForearmText;
    tv::Text<6> CircChestText;
    tv::Text<6> CircWaistText;
    tv::Text<6> CircHipsText;
    tv::Text<6> CircRightThighText;
    tv::Text<6> CircLeftThighText;
    tv::Text<6> CircRightCalfText;
    tv::Text<6> CircLeftCalfText;
    tv::Text<6> CircNeckText;
    double CircNeck = 0;
    double CircRightUpperArm = 0;
    double CircLeftUpperArm = 0;
    double CircRightForearm = 0;
    double CircLeftForearm = 0;
    double CircChest = 0;
    double CircWaist = 0;
    double CircHips = 0;
    double CircRightThigh = 0;
    double CircLeftThigh = 0;
    double CircRightCalf = 0;
    double CircLeftCalf = 0;
    // Body-mass index and waist/hip ratio, recomputed by the results view and print.
    double BmiValue = 0;
    tv::Text<5> BmiText;
    double WaistHipRatioValue = 0;
    tv::Text<5> WaistHipRatioText;

    // The data entry form's block, in its order.
    tv::Text<20> EntryNameText;
    tv::Text<3> EntryAgeText;
    tv::Text<3> EntryHeightText;
    tv::Text<10> EntryDateText;
    tv::Text<3> EntryPulseText;
    tv::Text<3> EntryBodyWeightText;
    tv::Text<5> EntryPushUpText;
    tv::Text<5> EntrySitUpText;
    tv::Text<8> EntryJumpBaseHeightText;
    tv::Text<8> EntryJumpHighestText;
    tv::Text<5> EntryWalkRunText;
    tv::Text<5> EntryStepPulseText;
    tv::Text<8> EntryVo2TimeText;
    tv::Text<8> EntryVo2DistanceText;
    tv::Text<5> EntrySitReachText;

    // Position of the fault of the last conversion in each group of dialogs; 0 success.
    std::int16_t UserInfoConvertCode = 0;  // user information dialog
    std::int16_t CircConvertCode = 0;      // circumferences, waist/hip ratio, data entry form
    std::int16_t BodyFatConvertCode = 0;   // female, male and skinfold dialogs
    std::int16_t EnduranceConvertCode = 0; // step test, walk/run, oxygen consumption
};

// Gives every field its New User value: "New User" and the other user information
// defaults, every test's entry and result texts and numbers; flags end with ResultsSaved
// and ConfirmFlag 1, the others 0. Leaves the recomputed values (TrainingHeartRate, the
// circumference numbers, BMI and waist/hip ratio), the female constants and fat weight,
// and the conversion codes as they are.
void ResetSubject(TSubjectData& subject);

// Copies the user information (UserName to BodyWeightText) into the data entry form's
// first six texts.
void CopyUserInfoToEntryTexts(TSubjectData& subject);

// After the user information is taken: the subject has results, and Metric follows
// UnitsChoice (0 metric, 1 English; any other value leaves it as it was).
void MarkUserInfoComplete(TSubjectData& subject);

} // namespace kestrova
