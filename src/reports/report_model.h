// What the client report says about one session: the header, each norm-referenced result
// with its category, norm group and place on the six-step scale, the derived results and
// the circumferences. One plain function of the record, shared by the HTML and the PDF
// pages. Texts are UTF-8; a result not recorded has no value and reads "not done".
#pragma once

#include "assessments/fitness_categories.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct TSubjectData;

inline constexpr std::string_view kNotDone = "not done";

struct ReportHeader {
    std::string name; // UTF-8
    std::string date;
    std::string age;        // "30", or empty
    std::string sex;        // "Male", "Female", or empty for an unknown choice
    std::string height;     // "69 inches", or empty
    std::string bodyweight; // "150 pounds", or empty
    std::string units;      // "English" or "Metric"
};

struct NormedResult {
    std::string label;                // "Push-ups"
    std::optional<std::string> value; // "35"; nothing: not done
    std::string unit;                 // "push-ups", "inches", ...
    std::optional<FitnessCategory> category;
    std::string normGroup; // "Male, age 20-29"; empty when no group applies
    // The six range texts of the group, Novice first, trimmed ("<3", "4-18", ...), empty
    // when no group applies.
    std::vector<std::string> ranges;
    // Where the mark sits on the scale, 0 (the start of Novice) to 6 (the end of SUPER).
    double mark = 0;
};

struct DerivedResult {
    std::string label;                // "Body-mass index"
    std::optional<std::string> value; // nothing: not done
    std::string unit;                 // may be empty
    std::string note;                 // "Healthy weight", "Bench Press", ...
};

struct CircumferenceRow {
    std::string label; // "Neck"
    std::optional<std::string> value;
};

struct ClientReport {
    ReportHeader header;
    std::vector<NormedResult> normed;
    std::vector<DerivedResult> derived;
    std::string circumferenceUnit; // "inches" or "centimeters"
    std::vector<CircumferenceRow> circumferences;
};

ClientReport BuildClientReport(const TSubjectData& record);

} // namespace kestrova
