// The endurance tests through the headless terminal: each from its menu item to its
// results in both units, Cancel at each step, entries that are not numbers, the oxygen
// test's time of 0, and the precondition.
#include "support/assessment_fixture.h"

#include "assessments/assessment_sequence.h"
#include "assessments/endurance/oxygen_consumption.h"
#include "core/commands.h"

#include <tuple>

namespace kestrova::uitest {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class EnduranceTest : public FitnessTest {};

// Builds one row per run: a name, the subject (age, sex, units and, where it matters, body
// weight), the menu keys, the keys for each dialog, and the dialogs expected in that order. An
// expected dialog has a title, its rectangle, the place of the focus, a help context and the texts
// to find. A row may leave texts out where another row already covers them.
std::vector<MenuCase> MenuCases() {
    // These rectangles place whole dialogs, while focus and text places count from the dialog's
    // own corner: a focus starting at column 15 would otherwise lie outside this dialog, which
    // starts at column 18.
    const tv::Rect stepEquipment{18, 6, 78, 22};
    const tv::Rect stepEntry{10, 3, 70, 22};
    const tv::Rect walkEquipment{10, 6, 73, 22};
    const tv::Rect walkEntry{10, 3, 73, 22};
    // The step test and the walk/run test show their results in the same place with the same
    // focus, so both use these two rectangles.
    const tv::Rect results{10, 3, 73, 22};
    const tv::Rect resultsFocus{15, 15, 27, 17};
    const tv::Rect vo2Explanation{7, 1, 69, 22};
    const tv::Rect vo2Entry{7, 1, 63, 19};
    const tv::Rect vo2Results{10, 4, 66, 19};
    const tv::KeyCode tab = tv::kbTab, enter = tv::kbEnter;
    // Title of the explanation and the entry dialog; the results dialog has a different one and is
    // spelled out in the rows.
    const char* vo2 = "Maximum Oxygen Consumption";
    // clang-format off
    return {
        {"step test, English man of 30, pulse 85", {30, 0, 0}, {'e', 's'},
         {{enter}, Typed("85", {kContinue}), {enter}},
         {{"Step Test", stepEquipment, {15, 12, 27, 14}, 1015,
           {{{1, 3, 21, 4}, "Equipment Needed:"},
            {{3, 4, 52, 5}, "1) 1-watch with a second hand to take your pulse"},
            {{3, 5, 59, 6}, "2) 1-16 or 17 inch step (i.e. chair, stair, etc.)"},
            {{3, 6, 28, 7}, "3) This Program"}}},
          {"Step Test", stepEntry, {7, 10, 16, 11}, 1015,
           {{{1, 1, 25, 2}, "How to Perform the Test"},
            {{7, 5, 50, 6}, "b) Bring other foot up next to lead foot"},
            {{3, 8, 59, 9}, "3) Repeat step 2) 24 times per minute for three minutes"},
            {{2, 9, 50, 10}, " 4) Count pulse one full minute, enter result"},
            {{7, 10, 16, 11}, " 0"}}},
          {"Step Test Results", results, resultsFocus, 1015,
           Join({{{2, 3, 53, 4}, "New User Your pulse was 85.00"},
                 {{5, 5, 50, 6}, "Category = Male, Age 26-35"},
                 {{5, 6, 50, 7}, kRule}},
                NormRows(7, {"1. Novice                     >128",
                             "2. Lacking                  108-128",
                             "3. Adequate                 100-107",
                             "4. Good                      90-99",
                             "5. Athlete                   81-89",
                             "6. SUPER                       <81"}))}}},
        {"step test, metric woman of 40, pulse 112", {40, 1, 1}, {'e', 's'},
         {{enter}, Typed("112", {kContinue}), {enter}},
         {{"Step Test", stepEquipment, {15, 12, 27, 14}, 1015,
           {{{3, 5, 59, 6}, "2) 1-42 or 43 centimeter step (i.e. chair, stair, etc.)"}}},
          {"Step Test", stepEntry, {7, 10, 16, 11}, 1015},
          {"Step Test Results", results, resultsFocus, 1015,
           Join({{{2, 3, 53, 4}, "New User Your pulse was 112.0"},
                 {{5, 5, 50, 6}, "Category = Female, Age 36-45"}},
                NormRows(7, {"1. Novice                     >140",
                             "2. Lacking                  119-140",
                             "3. Adequate                 111-118",
                             "4. Good                     103-110",
                             "5. Athlete                   90-102",
                             "6. SUPER                       <90"}))}}},
        {"walk/run, English woman of 35, 1.25 miles", {35, 1, 0}, {'e', 'w'},
         {{enter}, Typed("1.25", {kContinue}), {enter}},
         {{"Running/Walking Test", walkEquipment, {15, 12, 27, 14}, 1016,
           {{{1, 3, 21, 4}, "Equipment Needed:"},
            {{3, 4, 52, 5}, "1) Watch (i.e. stopwatch)"},
            {{3, 5, 62, 6}, "2) A track (preferably) or other measured distance"},
            {{3, 6, 28, 7}, "3) This Program"}}},
          {"Running/Walking Test", walkEntry, {7, 12, 14, 13}, 1016,
           {{{1, 3, 25, 4}, "How to Perform the Test"},
            {{3, 4, 51, 5}, "DO NOT TAKE THIS TEST IF YOU ARE UNCONDITIONED"},
            {{3, 5, 22, 6}, "(see manual)"},
            {{7, 8, 61, 9}, "a) Cover as much distance as possible in 12 minutes"},
            {{7, 9, 61, 10}, "b) DO NOT CONTINUE TEST if any unusual symptoms occur"},
            {{2, 11, 50, 12}, " 4) Record distance travelled (in miles)"}}},
          {"Running/Walking Test Results", results, resultsFocus, 1016,
           Join({{{2, 2, 50, 3}, "New User, You covered 1.25 miles"},
                 {{5, 5, 50, 6}, "Category = Female age 30-39"},
                 {{5, 6, 50, 7}, kRule}},
                NormRows(7, {"1. Novice                    < .94",
                             "2. Lacking                .95 - 1.05",
                             "3. Adequate               1.06 - 1.18",
                             "4. Good                   1.19 - 1.29",
                             "5. Athlete                1.30 - 1.39",
                             "6. SUPER                     > 1.40"}))}}},
        {"walk/run, metric man of 19, 2.4 kilometers", {19, 0, 1}, {'e', 'w'},
         {{enter}, Typed("2.4", {kContinue}), {enter}},
         {{"Running/Walking Test", walkEquipment, {15, 12, 27, 14}, 1016},
          {"Running/Walking Test", walkEntry, {7, 12, 14, 13}, 1016,
           {{{2, 11, 55, 12}, " 4) Record distance travelled (in kilometers)"}}},
          {"Running/Walking Test Results", results, resultsFocus, 1016,
           Join({{{2, 2, 55, 3}, "New User, You covered 2.4 kilometers"},
                 {{5, 5, 50, 6}, "Category = Male age 13-19"}},
                NormRows(7, {"1. Novice                    < 2.10",
                             "2. Lacking                2.11 - 2.20",
                             "3. Adequate               2.21 - 2.51",
                             "4. Good                   2.52 - 2.77",
                             "5. Athlete                2.78 - 2.99",
                             "6. SUPER                     > 3.00"}))}}},
        {"oxygen, 3000 meters in 12 minutes, 75 kilograms", {30, 0, 1, 75}, {'e', 'o'},
         {{enter}, Typed("3000", {tab, '1', '2', enter}), {enter}},
         {{vo2, vo2Explanation, {25, 15, 39, 17}, 1051,
           {{{16, 2, 48, 3}, "Maximum Oxygen Consumption (VO2)"},
            {{3, 3, 56, 4}, "This test is an excellent indicator of cardiovascular"},
            {{2, 4, 57, 5}, "\"fitness.\"  The formula used requires that you run at a"},
            {{2, 5, 57, 6}, "speed of at least 5 miles per hour, on a level surface."},
            {{4, 7, 29, 8}, "Absolute vs. Relative VO2"},
            {{5, 8, 44, 9}, "Absolute VO2 = body weight not a factor"},
            {{5, 9, 43, 10}, "Relative VO2 = body weight is a factor"},
            {{5, 11, 53, 12}, "Relative VO2 is the \"truer\" indicator of fitness"}}},
          {vo2, vo2Entry, {11, 5, 21, 6}, 1051,
           {{{9, 4, 29, 5}, " Distance (meters):"}, {{11, 5, 21, 6}, " 0"},
            {{9, 7, 26, 8}, " Time (Minutes):"}, {{11, 8, 21, 9}, " 0"}}},
          {"Oxygen Consumption", vo2Results, {27, 11, 35, 13}, 1051,
           {{{7, 4, 55, 5}, "New User"},
            {{7, 5, 55, 6}, "your Absolute VO2 was 53.50 ml/kg-min"},
            {{13, 6, 45, 7}, "Relative VO2 =  4.01 L/min."}}}}},
        {"oxygen, 3280 yards in 12 minutes, 165 pounds", {30, 0, 0, 165}, {'e', 'o'},
         {{enter}, Typed("3280", {tab, '1', '2', kContinue}), {enter}},
         {{vo2, vo2Explanation, {25, 15, 39, 17}, 1051},
          {vo2, vo2Entry, {11, 5, 21, 6}, 1051,
           {{{9, 4, 29, 5}, " Distance (yards):"}}},
          {"Oxygen Consumption", vo2Results, {27, 11, 35, 13}, 1051,
           {{{7, 5, 55, 6}, "your Absolute VO2 was 53.49 ml/kg-min"},
            {{13, 6, 45, 7}, "Relative VO2 =  4.00 L/min."}}}}},
    };
    // clang-format on
}

// Covers the step and walk/run tests for both sexes and both units. The step test prints the pulse
// as a five-character text ("85" becomes "85.00"), the walk/run test prints the distance as it was
// typed. In the oxygen rows 3000 meters in 12 minutes is 250 meters per minute and gives 53.50; at
// 75 kg that is 53.50 * 75 / 1000 = 4.01 liters.
TEST_F(EnduranceTest, EachTestFromItsMenuItemToItsResults) {
    for (const MenuCase& c : MenuCases()) {
        SCOPED_TRACE(c.name);
        // A value other than 0, so that the 0 expected below is not simply left over from the row
        // before.
        subject().EnduranceConvertCode = 9;
        RunMenuCase(c);
        EXPECT_EQ(subject().EnduranceConvertCode, 0);
    }
}

TEST_F(EnduranceTest, ResultsAreStoredAsNumbersAndTexts) {
    Subject(30, 0, 1, 75);
    // 9 stands for an old failure; a successful conversion has to clear it.
    subject().EnduranceConvertCode = 9;
    // The keys are queued first and played back during Run: Enter leaves the equipment dialog, the
    // typed text replaces the old entry, and the last Enter closes the results.
    term.key(tv::kbEnter).text("100.5").key(kContinue).key(tv::kbEnter);
    Run(cmStepTest);
    // The entry is kept three ways: the text as typed, the number converted from it, and the text
    // made for the results.
    EXPECT_EQ(subject().StepTestPulseText, "100.5");
    EXPECT_EQ(subject().StepTestPulse, 100.5);
    EXPECT_EQ(subject().StepTestResultText, "100.5");
    EXPECT_EQ(subject().StepTestDone, 1);
    EXPECT_EQ(subject().EnduranceConvertCode, 0);

    term.key(tv::kbEnter).text("2.4").key(kContinue).key(tv::kbEnter);
    Run(cmWalkRunTest);
    EXPECT_EQ(subject().WalkRunText, "2.4");
    EXPECT_EQ(subject().WalkRunDistance, 2.4);

    term.key(tv::kbEnter).text("3000").key(tv::kbTab).text("12").key(kContinue);
    term.key(tv::kbEnter);
    Run(cmOxygenConsumption);
    EXPECT_EQ(subject().Vo2DistanceText, "3000");
    EXPECT_EQ(subject().Vo2TimeText, "12");
    EXPECT_EQ(subject().Vo2Distance, 3000);
    EXPECT_EQ(subject().Vo2Time, 12);
    // The two results are stored only as the texts checked here, so their width of five, with a
    // leading space in " 4.01", is part of what is kept.
    EXPECT_EQ(subject().Vo2AbsoluteText, "53.50");
    EXPECT_EQ(subject().Vo2RelativeText, " 4.01");
}

// The last entry comes back in the next run's dialog, unconverted between units.
TEST_F(EnduranceTest, EntriesAreKeptForTheNextRunAndUnitsOnlyChangeTheTexts) {
    Subject(35, 1, 0);
    term.key(tv::kbEnter).text("1.5").key(kContinue).key(tv::kbEnter);
    Run(cmWalkRunTest);
    // Changed between the runs without touching the distance, so the 1.5 typed as miles is read as
    // 1.5 kilometers in the second run.
    subject().Metric = 1;
    // A plain key passes the equipment dialog without recording it. Step records the dialog on
    // screen before pressing its key, so the recorded list holds just the entry and the results.
    term.key(tv::kbEnter);
    Step(kContinue);
    Step(tv::kbEnter);
    Run(cmWalkRunTest);
    ASSERT_EQ(seen.size(), 2u);
    // The old entry is offered with a leading space that belongs to the display; the stored text
    // has none.
    EXPECT_EQ(seen[0].At({7, 12, 14, 13}), " 1.5");
    EXPECT_EQ(seen[0].At({2, 11, 55, 12}), " 4) Record distance travelled (in kilometers)");
    EXPECT_EQ(seen[1].At({2, 2, 55, 3}), "New User, You covered 1.5 kilometers");
    // The limits shown follow the new units as well.
    EXPECT_EQ(seen[1].At({7, 7, 50, 8}), "1. Novice                    < 1.51");
    EXPECT_EQ(subject().WalkRunDistance, 1.5);
}

// ---- Cancel at each step ----

struct CancelCase {
    const char* name;
    // The command is run directly; the way through the menu is covered by the menu cases.
    std::uint16_t command;
    std::vector<tv::KeyCode> before; // keys that reach the step cancelled
    std::size_t dialogsSeen;         // including the one cancelled
    int savedAfter;                  // ResultsSaved, 1 before
};

// Each case leaves by Cancel at one dialog, after typing something where there is an entry.
// Neither the typed text nor a result may reach the record.
TEST_F(EnduranceTest, CancelAtEachStepEndsTheTestWithoutResults) {
    const std::vector<CancelCase> cases = {
        {"step equipment", cmStepTest, {}, 1, 0},
        {"step entry", cmStepTest, {tv::kbEnter, '9', '0'}, 2, 0},
        {"walk/run equipment", cmWalkRunTest, {}, 1, 0},
        {"walk/run entry", cmWalkRunTest, {tv::kbEnter, '1', '.', '5'}, 2, 0},
        // Only the oxygen test's entry dialog clears ResultsSaved.
        {"oxygen explanation", cmOxygenConsumption, {}, 1, 1},
        {"oxygen entry", cmOxygenConsumption, {tv::kbEnter, '3', '0', '0', '0'}, 2, 0},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunCancelledAt(c.command, c.before, c.dialogsSeen);
        // The oxygen explanation can be cancelled with saved results still marked as saved; the
        // first dialog of the other two tests already clears the mark.
        EXPECT_EQ(subject().ResultsSaved, c.savedAfter);
        EXPECT_EQ(subject().StepTestPulseText, "0");
        // The unused results do not share one text: the step test starts with "N/A", the oxygen
        // test with "0".
        EXPECT_EQ(subject().StepTestResultText, "N/A");
        EXPECT_EQ(subject().StepTestDone, 0);
        EXPECT_EQ(subject().WalkRunText, "0");
        EXPECT_EQ(subject().Vo2DistanceText, "0");
        EXPECT_EQ(subject().Vo2AbsoluteText, "0");
        EXPECT_EQ(subject().Vo2RelativeText, "0");
    }
}

// Cancel drops what was typed but does not skip the conversion, so a number that disagrees with
// its kept text is put right.
TEST_F(EnduranceTest, CancelledEntryRederivesTheNumberFromTheKeptText) {
    subject().StepTestPulseText = "92";
    // Deliberately different from the text, to show that the number is converted again: it ends at
    // 92, neither the old 5 nor the cancelled 77.
    subject().StepTestPulse = 5;
    term.key(tv::kbEnter).text("77").key(kCancel);
    Run(cmStepTest);
    EXPECT_EQ(subject().StepTestPulseText, "92");
    EXPECT_EQ(subject().StepTestPulse, 92);

    // The oxygen test's Cancel leaves the time at 1, so that its check passes.
    subject().Vo2TimeText = "0";
    term.key(tv::kbEnter).key(kCancel);
    Run(cmOxygenConsumption);
    EXPECT_EQ(subject().Vo2Time, 1);
    // Only the number is set to 1; the text keeps its 0 and is what the next run offers.
    EXPECT_EQ(subject().Vo2TimeText, "0");
    EXPECT_EQ(subject().Vo2AbsoluteText, "0");
    // No message appeared in either run, so the bell stayed silent.
    EXPECT_EQ(term.bellCount(), 0);
}

// ---- Entries that are not numbers ----

struct LettersCase {
    const char* name;
    std::uint16_t command;
    // Where the dialog shows the input line that receives the letters.
    Place entry;
    // Title of the entry dialog, used to check that it returns after the message.
    std::string title;
};

// A failed conversion loops: message, entry again, and so on until the text is a number. Once
// Continue has stored the letters, Cancel does not lead out either, because it converts the stored
// text. The script therefore ends by typing 90.
TEST_F(EnduranceTest, LettersRingShowTheMessageAndTheEntryComesBackHoldingThem) {
    const LettersCase cases[] = {
        {"step test", cmStepTest, {7, 10, 16, 11}, "Step Test"},
        {"walk/run", cmWalkRunTest, {7, 12, 14, 13}, "Running/Walking Test"},
        {"oxygen, distance", cmOxygenConsumption, {11, 5, 21, 6}, "Maximum Oxygen Consumption"},
    };
    for (const LettersCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSubject(subject());
        // Without this the reset record would bring up the user information message first and the
        // scripted keys would go to the wrong dialogs.
        subject().UserInfoComplete = 1;
        // The oxygen case types only a distance; a time of 0 would bring up the time message after
        // the distance is corrected.
        subject().Vo2TimeText = "12";
        seen.clear();
        // A conversion code is 0 or a position, so -1 shows that the checkpoint was not reached.
        std::int16_t codeMeanwhile = -1;
        term.key(tv::kbEnter).text("abc");
        Step(kContinue);   // the entry with the letters
        Step(tv::kbEnter); // the message
        Look();            // the entry again
        // The code is read while the entry is back on screen, since the corrected entry resets it
        // to 0 before Run returns.
        term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            codeMeanwhile = subject().EnduranceConvertCode;
        });
        term.key(kCancel); // Cancel keeps the letters: the message once more
        Step(tv::kbEnter);
        term.text("90").key(kContinue).key(tv::kbEnter);
        // The bell count runs on across the cases, so each case compares against its own start.
        const int bellsBefore = term.bellCount();
        Run(c.command);

        // An assertion, because the indexes below need all four records; on failure the titles
        // show which dialogs came up.
        ASSERT_EQ(seen.size(), 4u) << ::testing::PrintToString(Titles());
        EXPECT_EQ(seen[0].At(c.entry), " abc");
        EXPECT_EQ(seen[1].title, "Error");
        EXPECT_TRUE(seen[1].Shows("Enter all numbers using real"));
        EXPECT_EQ(seen[2].title, c.title);
        EXPECT_EQ(seen[2].At(c.entry), " abc");
        EXPECT_EQ(seen[3].title, "Error");
        EXPECT_EQ(codeMeanwhile, 1) << "the position of the first letter";
        // One bell for each message: after Continue and again after Cancel.
        EXPECT_EQ(term.bellCount() - bellsBefore, 2);
        EXPECT_EQ(subject().EnduranceConvertCode, 0);
    }
    // The record still belongs to the last case, the oxygen distance.
    EXPECT_EQ(subject().Vo2Distance, 90);
}

// The distance is converted before the time: a bad time leaves the distance converted,
// a bad distance leaves the time as it was.
TEST_F(EnduranceTest, OxygenConvertsTheDistanceFirst) {
    // 7 marks both numbers as untouched: a failed conversion writes 0, a skipped one leaves the 7.
    subject().Vo2Time = 7;
    subject().Vo2Distance = 7;
    std::vector<std::tuple<double, double, std::int16_t>> passes; // distance, time, code
    // Stores distance, time and code together, so that each pass is compared as one state.
    const auto record = [&](const tv::ScreenBuffer&, const tv::CursorState&) {
        passes.emplace_back(subject().Vo2Distance, subject().Vo2Time,
                            subject().EnduranceConvertCode);
    };
    // Both texts are wrong from the start, but only the fault in the distance can be reported at
    // first.
    term.key(tv::kbEnter).text("3x").key(tv::kbTab).text("1 2").key(kContinue);
    // Queued right after Continue, so it runs while the message is up and before another pass can
    // change the numbers.
    term.checkpoint(record);
    Step(tv::kbEnter); // the message
    Step(kCancel);     // Cancel: the same texts fail again
    Step(tv::kbEnter);
    // The entry returns with the focus on the distance, so the text goes there without a Tab; the
    // time needs one further down.
    Look().text("3").key(kContinue);
    term.checkpoint(record);
    Step(tv::kbEnter); // now the time is at fault
    Look().key(tv::kbTab).text("12").key(kContinue);
    Step(tv::kbEnter);
    Run(cmOxygenConsumption);
    ASSERT_EQ(passes.size(), 2u);
    // "3x": the distance fails at 2, the time is not converted in that pass.
    EXPECT_EQ(passes[0], std::make_tuple(0.0, 7.0, std::int16_t{2}));
    // "3" and "1 2": the distance converted, the time fails at 2.
    EXPECT_EQ(passes[1], std::make_tuple(3.0, 0.0, std::int16_t{2}));
    // Two failures of the distance, by Continue and by Cancel, and one of the time.
    EXPECT_EQ(term.bellCount(), 3);
    const std::string entry = "Maximum Oxygen Consumption";
    // The first entry and the explanation are passed with plain keys, so the recorded list starts
    // with the message.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Error", entry, "Error", entry, "Error", entry,
                                                  "Oxygen Consumption"}));
}

TEST_F(EnduranceTest, OxygenTimeThatIsNotANumberComesBack) {
    // Starting values that conversion of these texts cannot produce, so a missed checkpoint would
    // show.
    double distanceMeanwhile = -1;
    std::int16_t codeMeanwhile = -1;
    term.key(tv::kbEnter).text("3000").key(tv::kbTab).text("1 2").key(kContinue);
    // Taken while the message is up: the distance must already be converted, and the code must be
    // that of the time.
    term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
        distanceMeanwhile = subject().Vo2Distance;
        codeMeanwhile = subject().EnduranceConvertCode;
    });
    Step(tv::kbEnter); // the message
    Look();            // the entry again, focus on the distance
    term.key(tv::kbTab).text("12").key(kContinue).key(tv::kbEnter);
    Run(cmOxygenConsumption);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_EQ(seen[1].At({11, 8, 21, 9}), " 1 2");
    EXPECT_EQ(distanceMeanwhile, 3000);
    // The space inside "1 2" is the second character.
    EXPECT_EQ(codeMeanwhile, 2);
    EXPECT_EQ(subject().Vo2Time, 12);
    // The units are English here, so the 3000 are yards: about 2743 meters in 12 minutes, or 228.6
    // meters per minute, which gives less than the 53.50 of 3000 meters.
    EXPECT_EQ(subject().Vo2AbsoluteText, "49.22") << "3000 yards";
}

// ---- The oxygen test's time of 0 ----

TEST_F(EnduranceTest, ZeroTimeGivesTheTimeMessageAndTheEntryAgain) {
    Subject(30, 0, 1, 75);
    term.key(tv::kbEnter).text("3000").key(kContinue); // the time is still "0"
    Step(tv::kbEnter);                                 // the time message
    Look();                                            // the entry again
    term.key(tv::kbTab).text("12").key(kContinue);
    Step(tv::kbEnter); // the results
    Run(cmOxygenConsumption);
    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(seen[0].title, "Error");
    // Both kinds of message are titled "Error", so the text has to tell them apart.
    EXPECT_TRUE(seen[0].Shows("Enter time in minutes and fractions"));
    EXPECT_TRUE(seen[0].Shows("of minutes. 5 minutes 45 seconds ="));
    EXPECT_EQ(seen[1].title, "Maximum Oxygen Consumption");
    EXPECT_EQ(seen[1].At({11, 5, 21, 6}), " 3000");
    EXPECT_EQ(seen[1].At({11, 8, 21, 9}), " 0");
    EXPECT_EQ(seen[2].title, "Oxygen Consumption");
    EXPECT_EQ(seen[2].At({7, 5, 55, 6}), "your Absolute VO2 was 53.50 ml/kg-min");
    EXPECT_EQ(term.bellCount(), 1);
}

TEST_F(EnduranceTest, ZeroTimeThenCancelEndsWithoutResults) {
    // A result from an earlier run, which a cancelled run must leave in place.
    subject().Vo2AbsoluteText = "53.50";
    // "0.0" shows that the check looks at the number and not at the text "0".
    term.key(tv::kbEnter).text("3000").key(tv::kbTab).text("0.0").key(kContinue);
    Step(tv::kbEnter); // the time message
    Step(kCancel);     // Cancel passes the time check
    Run(cmOxygenConsumption);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Maximum Oxygen Consumption");
    EXPECT_EQ(term.bellCount(), 1);
    // Cancel puts a 1 in place of the 0, which ends the loop; the text remains as Continue stored
    // it.
    EXPECT_EQ(subject().Vo2Time, 1);
    EXPECT_EQ(subject().Vo2TimeText, "0.0");
    EXPECT_EQ(subject().Vo2AbsoluteText, "53.50") << "no results computed";
}

// The time is entered as a fraction, 5.75 for 5 minutes 45 seconds. 1150 / 5.75 = 200 meters per
// minute gives 43.50, and 43.50 * 60 / 1000 = 2.61 liters.
TEST_F(EnduranceTest, FiveAndThreeQuarterMinutes) {
    Subject(30, 0, 1, 60);
    term.key(tv::kbEnter).text("1150").key(tv::kbTab).text("5.75").key(kContinue);
    Step(tv::kbEnter);
    Run(cmOxygenConsumption);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].At({7, 5, 55, 6}), "your Absolute VO2 was 43.50 ml/kg-min");
    EXPECT_EQ(seen[0].At({13, 6, 45, 7}), "Relative VO2 =  2.61 L/min.");
}

// The first value does not depend on body weight and stays at 53.50; the second multiplies by it
// and becomes 0 without stopping the test.
TEST_F(EnduranceTest, NoBodyWeightGivesARelativeValueOfZero) {
    Subject(30, 0, 1, 0);
    term.key(tv::kbEnter).text("3000").key(tv::kbTab).text("12").key(kContinue);
    Step(tv::kbEnter);
    Run(cmOxygenConsumption);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].At({7, 5, 55, 6}), "your Absolute VO2 was 53.50 ml/kg-min");
    EXPECT_EQ(seen[0].At({13, 6, 45, 7}), "Relative VO2 =  0.00 L/min.");
}

// ---- The precondition ----

TEST_F(EnduranceTest, MissingUserInformationShowsTheMessageThenTheDialogThenGoesOn) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {cmStepTest, "Step Test"},
        {cmWalkRunTest, "Running/Walking Test"},
        {cmOxygenConsumption, "Maximum Oxygen Consumption"},
    };
    for (const auto& [command, firstTitle] : cases) {
        SCOPED_TRACE(firstTitle);
        ExpectPreconditionThenFirstDialog(command, firstTitle);
    }
}

// The units are chosen after the command was given, so the test's texts must be selected after the
// precondition and not before it.
TEST_F(EnduranceTest, UnitsChosenInThePreconditionApplyToTheTest) {
    // Pairs a command with the place of a text that depends on the units.
    const std::pair<std::uint16_t, Place> cases[] = {
        {cmStepTest, {3, 5, 59, 6}},
        {cmOxygenConsumption, {9, 4, 29, 5}},
    };
    // Runs parallel to the cases above by index, so both lists must keep the same order.
    const char* metricTexts[] = {"2) 1-42 or 43 centimeter step (i.e. chair, stair, etc.)",
                                 " Distance (meters):"};
    for (std::size_t i = 0; i < 2; ++i) {
        // Returns the units and the user information to their starting state, so that the second
        // case meets the precondition again.
        ResetSubject(subject());
        seen.clear();
        term.key(tv::kbEnter);
        // The count follows the tab order of the user information dialog; a field added before the
        // units buttons changes it.
        for (int t = 0; t < 7; ++t)
            term.key(tv::kbTab);          // to the units buttons
        term.key(tv::kbUp).key(Alt('o')); // Metric
        // The oxygen explanation has no text that depends on the units, so it is passed to reach
        // the entry dialog.
        if (cases[i].first == cmOxygenConsumption) term.key(tv::kbEnter);
        // Records the dialog and leaves it. For the oxygen entry Cancel also sets the time to 1,
        // so no time message follows.
        Step(kCancel);
        Run(cases[i].first);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(subject().Metric, 1);
        EXPECT_EQ(seen[0].At(cases[i].second), metricTexts[i]);
    }
}

// ---- The sequence's own guard ----

TEST_F(EnduranceTest, AConversionOrderThatDoesNotFitIsRefused) {
    TSubjectData& s = subject();
    // The time is listed first here, so the distance is index 1 and an order of {1, 0} would
    // convert the distance first.
    const std::vector<EntryField> fields = {{&s.Vo2TimeText, &s.Vo2Time},
                                            {&s.Vo2DistanceText, &s.Vo2Distance}};
    // In turn: an index is missing, one is repeated, one is out of range, and the list is too
    // long.
    const std::vector<std::vector<std::size_t>> wrong = {{1}, {1, 1}, {0, 2}, {1, 0, 1}};
    for (const auto& order : wrong) {
        term.key(tv::kbEnter); // the explanation comes first
        EXPECT_THROW(RunAssessmentSequence(
                         context(), {.texts = Vo2Texts, .fields = fields, .convertOrder = order}),
                     std::logic_error); // an entry shown would have run out of script
        // The single Enter was used up, so the exception came after the explanation and not before
        // it.
        EXPECT_TRUE(term.scriptDone());
    }
}

} // namespace
} // namespace kestrova::uitest
