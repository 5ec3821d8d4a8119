// The client report's content: categories and norm groups from the record, the derived
// results with their classes, and "not done" for whatever was not recorded.
#include "reports/report_model.h"

#include "core/subject_data.h"
#include "support/report_subject.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Returns a reference into the report, so pass a named report that outlives it. An unknown label
// throws with its name, which fails the test clearly instead of yielding an empty result.
const NormedResult& Normed(const ClientReport& r, std::string_view label) {
    for (const NormedResult& n : r.normed)
        if (n.label == label) return n;
    throw std::runtime_error("no result " + std::string(label));
}
// The same lookup over the derived results, with the same lifetime rule and the same exception.
const DerivedResult& Derived(const ClientReport& r, std::string_view label) {
    for (const DerivedResult& d : r.derived)
        if (d.label == label) return d;
    throw std::runtime_error("no result " + std::string(label));
}

TEST(ReportModel, EachNormedResultHasItsCategoryGroupAndMark) {
    TSubjectData s = reporttest::FilledSubject();
    // Age 30 is the lower edge of "30-39" but lies inside "26-35", so the expected groups show
    // that the step test has age brackets of its own.
    s.AgeText = "30";
    const ClientReport report = BuildClientReport(s);
    struct Case {
        std::string_view label;
        std::string_view value;
        std::size_t category;
        std::string_view group;
    };
    // The quoted range beside a row is the norm its value falls in: 35 push-ups lie in "25-36",
    // category 3. The sit and reach value 17 is a shared edge of two ranges and has to give one
    // fixed category.
    const Case cases[] = {
        {"Push-ups", "35", 3, "Male, age 30-39"},                 // "25-36"
        {"Sit-ups", "40", 4, "Male, age 30-39"},                  // "35-41"
        {"Sit and reach", "17", 3, "Male, age 30-39"},            // in "15-17" and "17-19"
        {"Step test pulse", "95.00", 3, "Male, age 26-35"},       // " 90-99"
        {"Walk/run in 12 minutes", "1.75", 5, "Male, age 30-39"}, // "> 1.70"
    };
    for (const Case& c : cases) {
        const NormedResult& n = Normed(report, c.label);
        // Stops here when the value is absent, since the next line dereferences it.
        ASSERT_TRUE(n.value) << c.label;
        EXPECT_EQ(*n.value, c.value);
        EXPECT_EQ(n.category, c.category) << c.label;
        EXPECT_EQ(n.normGroup, c.group);
        EXPECT_EQ(n.ranges.size(), kCategoryCount);
        // The whole part of the mark is the category: for category 3 it must be at least 3.0 and
        // below 4.0.
        EXPECT_GE(n.mark, static_cast<double>(c.category)) << c.label;
        EXPECT_LT(n.mark, static_cast<double>(c.category + 1)) << c.label;
    }
    // Ranges are indexed by category, so entry 3 is the range that holds the 35 push-ups.
    EXPECT_EQ(Normed(report, "Push-ups").ranges[3], "25-36");
    EXPECT_EQ(report.header.height, "");
    EXPECT_EQ(report.header.bodyweight, "150 pounds");
    EXPECT_EQ(report.header.sex, "Male");
    EXPECT_EQ(report.header.units, "English");
}

TEST(ReportModel, DerivedResultsWithTheirClassesAndUnits) {
    TSubjectData s = reporttest::FilledSubject(1);
    // Choice 1 selects the women's norms, so the body fat note is judged by their range and not by
    // the men's.
    s.SexChoice = 1;
    const ClientReport report = BuildClientReport(s);
    EXPECT_EQ(Derived(report, "Body fat").note, "Optimal"); // women: "13% - 20%"
    EXPECT_EQ(Derived(report, "Body-mass index").note, "Healthy weight");
    EXPECT_EQ(Derived(report, "One-repetition maximum").unit, "kilograms");
    EXPECT_EQ(Derived(report, "One-repetition maximum").note, "Bench Press");
    EXPECT_EQ(Derived(report, "VO2, absolute").unit, "ml/kg-min");
    EXPECT_EQ(Derived(report, "VO2, relative").unit, "L/min");
    EXPECT_EQ(Derived(report, "Ideal body weight").note, "at 15% body fat");
    EXPECT_EQ(report.circumferenceUnit, "centimeters");
    // Circumference values are the recorded text; the unit is kept once for the whole table, not
    // in the value.
    EXPECT_EQ(report.circumferences.front().value, "15");
    EXPECT_EQ(Normed(report, "Walk/run in 12 minutes").unit, "kilometers");
}

TEST(ReportModel, WhatWasNotRecordedIsNotDoneNeverZeroOrNa) {
    TSubjectData s;
    ResetSubject(s);
    s.UserName = "New User"; // no age: no training heart rate either
    // Zero is tried as "0" and as "000", and the placeholder "N/A" in two derived fields. None of
    // these spellings may count as a recorded value.
    s.PushUpText = "0";
    s.SitUpText = "000";
    s.Vo2AbsoluteText = "N/A";
    s.IdealBodyWeightText = "N/A";
    s.StepTestResultText = "95.0"; // a pulse without the test done
    const ClientReport report = BuildClientReport(s);
    // Goes through the whole list, so fields this test leaves at their reset state are checked
    // along with those set above.
    for (const NormedResult& n : report.normed) {
        EXPECT_FALSE(n.value) << n.label;
        EXPECT_FALSE(n.category) << n.label;
    }
    for (const DerivedResult& d : report.derived) {
        EXPECT_FALSE(d.value) << d.label;
        // A class or remark beside a missing value would be misleading, so the note has to be
        // empty too.
        EXPECT_EQ(d.note, "") << d.label;
    }
    for (const CircumferenceRow& c : report.circumferences)
        EXPECT_FALSE(c.value) << c.label;
}

TEST(ReportModel, NoCategoryWithoutASexOrAge) {
    TSubjectData s = reporttest::FilledSubject();
    // 2 is neither of the two sex choices used above. The push-up count is still reported, but
    // without a sex there is no norm group to place it in.
    s.SexChoice = 2;
    ClientReport report = BuildClientReport(s);
    EXPECT_TRUE(Normed(report, "Push-ups").value);
    EXPECT_FALSE(Normed(report, "Push-ups").category);
    EXPECT_EQ(Normed(report, "Push-ups").normGroup, "");
    EXPECT_EQ(Derived(report, "Body fat").note, "");
    EXPECT_EQ(report.header.sex, "");
    // The sex is made valid again, so the missing category below can come from the age alone. The
    // report is then built anew from the changed record.
    s.SexChoice = 0;
    s.Age = 0;
    report = BuildClientReport(s);
    EXPECT_FALSE(Normed(report, "Sit-ups").category);
}

} // namespace
} // namespace kestrova
