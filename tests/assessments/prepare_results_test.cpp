/*
 * Checks how a subject's record is turned into the texts and values shown as results, and what is
 * then written back to it. PrepareResults works everything out into a separate PreparedResults and
 * leaves the record alone; StorePreparedResults then puts the outcome into the record. The local
 * Prepare runs the two in that order, so tests that use it can look at the changed record as well
 * as the returned display strings. Tests that call PrepareResults directly look at its return
 * value, the order of its messages and the unchanged record.
 */
#include "assessments/prepare_results.h"

#include "core/subject_data.h"
#include "files/results_record.h"

#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

using reporttest::FilledSubject;

// What the view does with the record: prepare, then keep what is shown.
ResultDisplayStrings Prepare(TSubjectData& s) {
    // The store writes over texts that the results are computed from, so the computing comes
    // first. An "ERROR" in OneRmResultText, for instance, reads "N/A" in the record afterwards.
    const PreparedResults prepared = PrepareResults(s);
    StorePreparedResults(prepared, s);
    return prepared.display;
}

TEST(TrainingHeartRate, HeartRateReserveAtSixtyFivePercent) {
    struct Case {
        double age, resting;
        const char* text;
    };
    // For age 40 and resting rate 70 the reserve is 220 - 40 - 70 = 110, and 110 * 0.65 + 70 =
    // 141.50. Age 150 with 100 makes the reserve negative, -30 * 0.65 + 100 = 80.50, and is still
    // computed. Age 0.5 gives 167.175, shown as 167.18, so a fraction of a year counts and the
    // text is rounded to two decimals.
    const Case cases[] = {
        {40, 70, "141.50"}, {30, 60, "144.50"},  {25, 72, "151.95"},
        {20, 0, "130.00"},  {150, 100, "80.50"}, {0.5, 70, "167.18"},
    };
    for (const Case& c : cases) {
        TSubjectData s;
        ResetSubject(s);
        s.Age = c.age;
        s.HeartRate = c.resting;
        Prepare(s);
        EXPECT_NEAR(s.TrainingHeartRate, (220 - c.age - c.resting) * 0.65 + c.resting, 1e-9);
        EXPECT_EQ(s.ExerciseHeartRateText, c.text) << c.age << " " << c.resting;
    }
}

TEST(TrainingHeartRate, AnAgeOfZeroOrLessChangesNothing) {
    for (double age : {0.0, -3.0}) {
        TSubjectData s;
        ResetSubject(s);
        s.Age = age;
        s.HeartRate = 70;
        // A value that no reset or calculation here would produce: if it is still 12 afterwards,
        // the field was left alone and not merely set to zero.
        s.TrainingHeartRate = 12;
        Prepare(s);
        EXPECT_EQ(s.TrainingHeartRate, 12);
        EXPECT_EQ(s.ExerciseHeartRateText, "000");
    }
}

TEST(DisplayStrings, StepTestPulseInFiveCharacters) {
    // The text has two decimals, is padded on the left to five characters and is cut after the
    // fifth. So 9 becomes " 9.00", while 104 would be "104.00" and loses its last digit to become
    // "104.0".
    const std::pair<double, const char*> cases[] = {
        {95, "95.00"}, {9, " 9.00"}, {104, "104.0"}, {100, "100.0"}, {0, " 0.00"}};
    for (const auto& [pulse, text] : cases) {
        TSubjectData s = FilledSubject();
        s.StepTestPulse = pulse;
        const ResultDisplayStrings d = Prepare(s);
        EXPECT_EQ(s.StepTestResultText, text);
        EXPECT_EQ(d.StepTestDisplay, text);
    }
    // Without a step test the text stays as it was.
    TSubjectData s = FilledSubject();
    s.StepTestDone = 0;
    s.StepTestResultText = "N/A";
    ResultDisplayStrings d = Prepare(s);
    EXPECT_EQ(d.StepTestDisplay, "N/A");
}

TEST(DisplayStrings, CopiesOfTheEnteredTextsAndTheUnitsWord) {
    TSubjectData s = FilledSubject();
    ResultDisplayStrings d = Prepare(s);
    EXPECT_EQ(d.WalkRunDisplay, "1.75");
    EXPECT_EQ(d.PushUpDisplay, "35");
    EXPECT_EQ(d.SitUpDisplay, "40");
    EXPECT_EQ(d.SitReachDisplay, "17");
    EXPECT_EQ(d.ShouldersDisplay, "Right Shoulder: Fair, Left Shoulder: Poor");
    EXPECT_EQ(s.ShoulderRightText, "Fair");
    EXPECT_EQ(s.ShoulderLeftText, "Poor");

    const std::pair<std::uint8_t, const char*> units[] = {
        {0, "English"}, {1, "Metric"}, {2, "English"}, {255, "English"}};
    for (const auto& [metric, word] : units) {
        // The same record goes round the loop, already stored into by the pass before, so the word
        // has to follow the current flag and not an earlier result. Only 1 reads as metric; 2 and
        // 255 fall back to English.
        s.Metric = metric;
        d = Prepare(s);
        // The cast makes a failure print the flag as a number; a std::uint8_t would be streamed as
        // a character.
        EXPECT_EQ(d.UnitsDisplay, word) << int(metric);
    }
}

TEST(DisplayStrings, ShoulderWordsOnlyAfterTheTestAndOnlyForKnownChoices) {
    TSubjectData s = FilledSubject();
    s.ShoulderTestDone = 0;
    ResultDisplayStrings d = Prepare(s);
    EXPECT_EQ(d.ShouldersDisplay, "Right Shoulder: N/A, Left Shoulder: N/A");

    // A damaged file: a choice outside 0..2 leaves its word as it was.
    s = FilledSubject();
    s.ShoulderRightText = "Good";
    // The two sides reach "Good" by different routes. The right choice, 9, has no word, so the
    // text set above survives, while the left choice, 0, is translated to "Good".
    s.ShoulderRightChoice = 9;
    s.ShoulderLeftChoice = 0;
    d = Prepare(s);
    EXPECT_EQ(d.ShouldersDisplay, "Right Shoulder: Good, Left Shoulder: Good");
    EXPECT_EQ(s.ShoulderRightText, "Good");
}

TEST(DisplayStrings, ResultsThatAreNotNumbersReadNotAvailable) {
    TSubjectData s = FilledSubject();
    // The empty text and "12a" do not read as numbers and are replaced. The leading spaces of "
    // 7" are accepted, and the text is kept with them and not reformatted.
    s.Vo2AbsoluteText = "";
    s.Vo2RelativeText = "3.07";
    s.VerticalJumpText = "12a";
    s.PowerIndexText = "  7";
    ResultDisplayStrings d = Prepare(s);
    EXPECT_EQ(s.Vo2AbsoluteText, "N/A");
    EXPECT_EQ(s.Vo2RelativeText, "3.07");
    EXPECT_EQ(s.VerticalJumpText, "N/A");
    EXPECT_EQ(s.PowerIndexText, "  7");
    EXPECT_EQ(s.OneRmResultText, "185.0");
    EXPECT_EQ(s.OneRmExerciseName, "Bench Press");

    // No maximum estimated: "ERROR" replaced, and the exercise name with it.
    s.OneRmResultText = "ERROR";
    d = Prepare(s);
    EXPECT_EQ(s.OneRmResultText, "N/A");
    EXPECT_EQ(s.OneRmExerciseName, "N/A");
}

TEST(DisplayStrings, TouchNeitherResultsSavedNorTheOtherFlags) {
    TSubjectData s = FilledSubject();
    s.ResultsSaved = 1;
    s.HaveResults = 1;
    ResultDisplayStrings d = Prepare(s);
    EXPECT_EQ(s.ResultsSaved, 1);
    EXPECT_EQ(s.HaveResults, 1);
    EXPECT_EQ(s.StepTestDone, 1);
}

TEST(PrepareResults, LeavesTheRecordAsItWas) {
    TSubjectData s = FilledSubject();
    s.Vo2AbsoluteText = "x";
    s.OneRmResultText = "ERROR";
    s.ExerciseHeartRateText = "000";
    // Comparing the encoded record before and after catches a change to whatever the encoding
    // covers, without naming each field. The two numeric fields below are also compared directly.
    const auto before = EncodeResultsRecord(s).bytes;
    const PreparedResults p = PrepareResults(s);
    EXPECT_EQ(EncodeResultsRecord(s).bytes, before);
    EXPECT_EQ(s.TrainingHeartRate, 0);
    EXPECT_EQ(s.CircWaist, 0);
    // ... while the prepared results differ from it.
    EXPECT_EQ(p.Vo2AbsoluteText, "N/A");
    EXPECT_EQ(p.OneRmExerciseName, "N/A");
    EXPECT_EQ(p.ExerciseHeartRateText, "144.50");
    EXPECT_EQ(p.ShoulderRightText, "Fair");
}

TEST(PrepareResults, BmiAndWaistHipRatioWithTheirMessagesInOrder) {
    struct Case {
        double weight, height;
        const char *waist, *hips;
        const char *bmi, *ratio;
        std::vector<std::string_view> messages;
    };
    // The ratio is waist over hips, 32 / 40 = 0.80, padded to five characters. A weight or height
    // that is not above zero leaves no BMI, and a zero waist or hips text that is no number leaves
    // no ratio. When both are missing, the BMI message comes before the ratio message.
    const Case cases[] = {
        {150, 69, "32", "40", "22.15", " 0.80", {}},
        {0, 69, "32", "40", "N/A", " 0.80", {kBmiNotCalculatedMessage}},
        {150, 69, "32", "abc", "22.15", "N/A", {kWaistHipNotCalculatedMessage}},
        {-1,
         0,
         "00.00",
         "40",
         "N/A",
         "N/A",
         {kBmiNotCalculatedMessage, kWaistHipNotCalculatedMessage}},
        {400, 40, "50", "5", "175.7", "10.00", {}}, // 175.77: the first 5 characters
    };
    for (const Case& c : cases) {
        TSubjectData s = FilledSubject();
        s.BodyWeight = c.weight;
        s.Height = c.height;
        s.CircWaistText = c.waist;
        s.CircHipsText = c.hips;
        const PreparedResults p = PrepareResults(s);
        EXPECT_EQ(p.bmi.text, c.bmi) << c.weight << " " << c.height;
        // The flag and the text must agree. Wrapping the expected text in a string_view compares
        // characters; two plain char pointers would be compared by address.
        EXPECT_EQ(p.bmi.calculated, std::string_view(c.bmi) != "N/A");
        EXPECT_EQ(p.waistHipRatio.text, c.ratio) << c.waist << " " << c.hips;
        EXPECT_EQ(p.messages, c.messages) << c.weight << " " << c.waist << " " << c.hips;
        EXPECT_EQ(p.display.ShouldersDisplay, "Right Shoulder: Fair, Left Shoulder: Poor");
    }
    // Metric: kilograms and centimeters.
    TSubjectData s = FilledSubject(1);
    s.BodyWeight = 70;
    s.Height = 175;
    EXPECT_EQ(PrepareResults(s).bmi.text, "22.86");
    // The value keeps full precision, 70 / 3.0625 = 22.857..., and only the text is rounded, to
    // 22.86.
    EXPECT_NEAR(PrepareResults(s).bmi.value, 70 / (1.75 * 1.75), 1e-12);
}

TEST(PrepareResults, StoredResultsPrepareToTheSameAgain) {
    // Print shows the messages a second time without computing again: the record the view
    // stored gives the same results.
    for (TSubjectData s : {FilledSubject(0), FilledSubject(1), [] {
                               TSubjectData reset;
                               ResetSubject(reset);
                               return reset;
                           }()}) {
        // The loop variable is a copy, because the elements of a braced list are const and the
        // store has to write to the record.
        const PreparedResults first = PrepareResults(s);
        StorePreparedResults(first, s);
        const PreparedResults second = PrepareResults(s);
        EXPECT_EQ(second.messages, first.messages);
        EXPECT_EQ(second.bmi.text, first.bmi.text);
        EXPECT_EQ(second.waistHipRatio.text, first.waistHipRatio.text);
        EXPECT_EQ(second.ExerciseHeartRateText, first.ExerciseHeartRateText.view());
        EXPECT_EQ(second.StepTestResultText, first.StepTestResultText.view());
        EXPECT_EQ(second.OneRmExerciseName, first.OneRmExerciseName.view());
        EXPECT_EQ(second.display.ShouldersDisplay, first.display.ShouldersDisplay.view());
        // Shows that the store really reached the record, so the second preparation above worked
        // from stored results and not from the original input.
        EXPECT_EQ(s.BmiText, first.bmi.text);
        EXPECT_EQ(s.WaistHipRatioText, first.waistHipRatio.text);
    }
}

TEST(PrepareResults, StoreKeepsWhatIsShownInTheRecord) {
    TSubjectData s;
    ResetSubject(s);
    s.CircWaistText = "30";
    // One bad text does not stop the other from being converted: the waist still becomes 30, while
    // the hips stay 0 and the ratio is not available.
    s.CircHipsText = "4x";
    const PreparedResults p = PrepareResults(s);
    StorePreparedResults(p, s);
    EXPECT_EQ(s.BmiText, "N/A");
    EXPECT_EQ(s.BmiValue, 0);
    EXPECT_EQ(s.CircWaist, 30);
    EXPECT_EQ(s.CircHips, 0);
    EXPECT_EQ(s.CircConvertCode, 2); // the hips text fails at its second character
    EXPECT_EQ(s.WaistHipRatioText, "N/A");
    EXPECT_EQ(s.OneRmResultText, "N/A");
    EXPECT_EQ(s.OneRmExerciseName, "N/A");
    EXPECT_EQ(s.ResultsSaved, 1);
}

TEST(PrepareResults, ATrainingHeartRateOnlyAboveAgeZero) {
    EXPECT_EQ(TrainingHeartRate(0, 70), std::nullopt);
    EXPECT_EQ(TrainingHeartRate(-1, 70), std::nullopt);
    // Each ordered comparison with NaN is false, so a guard written as "age <= 0" would let it
    // through. The guard has to require an age above zero.
    EXPECT_EQ(TrainingHeartRate(std::numeric_limits<double>::quiet_NaN(), 70), std::nullopt);
    // ASSERT ends the test here if there is no value, since the next line dereferences the
    // optional.
    ASSERT_TRUE(TrainingHeartRate(40, 70));
    EXPECT_DOUBLE_EQ(*TrainingHeartRate(40, 70), 141.5);
}

} // namespace
} // namespace kestrova
