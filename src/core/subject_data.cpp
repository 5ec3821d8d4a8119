// The subject record's reset (New User) and the copies between the user information and
// the data entry texts.
#include "core/subject_data.h"

namespace kestrova {

// Sets the fields one by one instead of assigning a fresh TSubjectData, whose initialisers give
// zeros and empty texts: that would lose the New User defaults and also clear the fields meant to
// survive a reset. A field added to the record keeps the previous subject's value until it gets a
// line here.
void ResetSubject(TSubjectData& s) {
    // User information.
    s.UserName = "New User";
    s.AgeText = "00";
    s.HeightText = "000";
    s.DateText = "never";
    // The text reads 70 while HeartRate below becomes 0: a reset converts nothing, and
    // UserInfoComplete 0 marks the numbers as not yet taken.
    s.HeartRateText = "70";
    s.BodyWeightText = "000";
    // English units; must agree with Metric 0 below, because nothing here derives one from the
    // other.
    s.UnitsChoice = 1;
    s.IdealBodyFatText = "14";
    s.SexChoice = 0;
    s.BodyWeight = 0;
    s.Age = 0;
    s.Height = 0;
    s.HeartRate = 0;
    s.IdealBodyFat = 14;

    // Flags.
    s.UserInfoComplete = 0;
    // Fresh defaults count as saved, since 0 would mean there are changes not yet written to a
    // file.
    s.ResultsSaved = 1;
    s.HaveResults = 0;
    s.Metric = 0;
    s.ConfirmFlag = 1;
    s.ShoulderTestDone = 0;
    s.StepTestDone = 0;
    s.CompareViewed = 0;

    // Strength.
    s.PushUpText = "0";
    s.PushUpCount = 0;
    s.SitUpText = "0";
    s.SitUpCount = 0;
    s.OneRmRepsText = "3";
    s.OneRmWeightText = "100";
    s.OneRmExerciseName = "Exercise Name";
    s.OneRmReps = 0;
    s.OneRmWeight = 0;
    s.OneRmPercent = 0;
    s.OneRmValue = 0;
    s.OneRmResultText = "ERROR";
    s.JumpHighestText = "0";
    s.JumpBaseHeightText = "0";
    s.JumpHighest = 0;
    s.JumpBaseHeight = 0;
    s.PowerIndex = 0;
    s.PowerIndexText = "0";
    s.VerticalJumpText = "0";

    // Flexibility.
    s.SitReachText = "0";
    s.SitReachValue = 0;
    s.ShoulderLeftChoice = 0;
    s.ShoulderRightChoice = 0;
    // Choice 0 is also a valid answer, so this text and ShoulderTestDone 0 are what tell an
    // untested shoulder from a tested one.
    s.ShoulderLeftText = "N/A";
    s.ShoulderRightText = "N/A";

    // Endurance; TrainingHeartRate is recomputed by the results view.
    s.StepTestPulseText = "0";
    s.StepTestPulse = 0;
    s.StepTestResultText = "N/A";
    s.WalkRunText = "0";
    s.WalkRunDistance = 0;
    s.Vo2TimeText = "0";
    s.Vo2DistanceText = "0";
    s.Vo2Distance = 0;
    s.Vo2Time = 0;
    s.Vo2AbsoluteText = "0";
    s.Vo2RelativeText = "0";
    s.ExerciseHeartRateText = "000";

    // Body composition; the female constants and fat weight, the circumference numbers,
    // BMI and waist/hip ratio keep their values.
    s.MaleWaistText = "000.0";
    s.MaleLeanWeight = 0;
    s.MaleBodyFatPercent = 0;
    s.MaleWaist = 0;
    s.FemaleThighText = "00.0";
    s.FemaleForearmText = "00.0";
    s.FemaleActivityChoice = 0;
    s.FemaleAbdomenText = "00.0";
    s.FemaleLeanWeight = 0;
    s.FemaleBodyFatPercent = 0;
    s.FemaleThigh = 0;
    s.FemaleForearm = 0;
    s.FemaleAbdomen = 0;
    s.SkinfoldAbdomenText = "00.0";
    s.SkinfoldTricepsText = "00.0";
    s.SkinfoldSuprailiacText = "00.0";
    s.SkinfoldThighText = "00.0";
    s.SkinfoldAbdomen = 0;
    s.SkinfoldThigh = 0;
    s.SkinfoldTriceps = 0;
    s.SkinfoldSuprailiac = 0;
    s.SkinfoldBodyFatPercent = 0;
    s.SkinfoldLeanWeight = 0;
    s.BodyFatPercentDisplay = "N/A";
    s.LeanBodyWeightDisplay = "N/A";
    s.BodyFatPercentText = "000";
    s.LeanBodyWeightText = "000";
    s.IdealBodyWeight = 0;
    s.IdealBodyWeightText = "000";
    // The list holds pointers, so the loop writes into the record itself; all twelve must be
    // Text<6> for the one pointer type to fit.
    for (tv::Text<6>* circ :
         {&s.CircRightUpperArmText, &s.CircLeftUpperArmText, &s.CircRightForearmText,
          &s.CircLeftForearmText, &s.CircChestText, &s.CircWaistText, &s.CircHipsText,
          &s.CircRightThighText, &s.CircLeftThighText, &s.CircRightCalfText, &s.CircLeftCalfText,
          &s.CircNeckText})
        *circ = "00.00";

    // Data entry form: the user information as just reset, then the tests' defaults.
    CopyUserInfoToEntryTexts(s);
    s.EntryPushUpText = "0";
    s.EntrySitUpText = "0";
    s.EntryJumpBaseHeightText = "0";
    s.EntryJumpHighestText = "0";
    s.EntryWalkRunText = "0";
    s.EntryStepPulseText = "0";
    // The form's time starts at 1, unlike Vo2TimeText, which was set to 0 above.
    s.EntryVo2TimeText = "1";
    s.EntryVo2DistanceText = "0";
    s.EntrySitReachText = "0";
}

// Each target has the same capacity as its source, so no text is cut. The units, sex and ideal
// body fat are not carried over. ResetSubject must set the user information first, or the form
// would show the previous subject.
void CopyUserInfoToEntryTexts(TSubjectData& s) {
    s.EntryNameText = s.UserName.view();
    s.EntryAgeText = s.AgeText.view();
    s.EntryHeightText = s.HeightText.view();
    s.EntryDateText = s.DateText.view();
    s.EntryPulseText = s.HeartRateText.view();
    s.EntryBodyWeightText = s.BodyWeightText.view();
}

// Changes flags only: it converts no text and leaves ResultsSaved alone.
void MarkUserInfoComplete(TSubjectData& s) {
    s.UserInfoComplete = 1;
    s.HaveResults = 1;
    // The two codes run opposite ways: choice 0 gives Metric 1, choice 1 gives Metric 0. Two
    // separate tests let a value such as 2 pass without effect.
    if (s.UnitsChoice == 0) s.Metric = 1;
    if (s.UnitsChoice == 1) s.Metric = 0;
}

} // namespace kestrova
