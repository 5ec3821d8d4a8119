/*
 * Holds the paper form as a constant table of lines and hands a copy of it to PrintReport. The
 * table's size comes from kBlankFormLineCount in the header: more lines than that do not compile,
 * and fewer leave empty lines at the end, so the two change together. The header's extern
 * declaration also gives this const array external linkage, so its include has to stay.
 */
#include "reports/blank_form.h"

#include "reports/printer.h"

#include <string>
#include <vector>

namespace kestrova {

// clang-format off
const std::array<std::string_view, kBlankFormLineCount> kBlankFormLines{
    "",
    "             Test taking form for KESTROVA v4.0.1",
    "",
    "",
    "Name: ________________________  Date: ____________________________",
    "",
    "Age: ______                     Bodyweight: ______",
    "",
    "Sex: ______       Heart Rate: ______       Height: _____",
    "",
    "            Measurements in: [ ] Metric (i.e. grams, meters)",
    "",
    "                             [ ] English (i.e. pounds, miles)",
    "",
    "Results:",
    "",
    "Strength",
    "        Push-ups: ______",
    "",
    "        Sit-ups: ______",
    "",
    "        Vertical Jump:    Base Height: ______    Highest Jump: ______",
    "",
    "Endurance",
    "        Step-test",
    "         60 second Pulse: ______",
    "",
    "        Walk/Run: ______ (kilometers/miles)",
    "",
    "        Oxygen Consumption:  Distance: _____ (yards/meters)   Time: ______",
    "",
    "Flexibility",
    "        Sit and Reach: ______ (centimeters/inches)",
    "",
    "        Right Shoulder: ______",
    "",
    "        Left Shoulder : ______",
    "",
    "Body Composition",
    "        Male (centimeters or inches)  Female (centimeters or inches)",
    "         Waist: _____                  Abdomen:   _____",
    "",
    "                                       Forearm: _____",
    "",
    "                                       Calf: _____",
    "",
    "                Skinfolds: (millimeters)",
    "",
    "         Thigh: _____       Suprailiac: _____",
    "",
    "         Triceps: _____     Abdomen: _____",
    "",
    "                Circumference measurements: (centimeters or inches)",
    "",
    "         Neck: _____              Chest: _____",
    "",
    "         Right Upper Arm: _____   Left Upper Arm: _____ ",
    "",
    "         Right Forearm: _____     Left Forearm: _____",
    "",
    "         Waist: _____             Hips: _____",
    "",
    "         Right Thigh: _____       Left Thigh: ______",
    "",
    "         Right Calf: _____        Left Calf: _____",
    "",
    "              KESTROVA v4.0.1",
    " ",
    " ",
    " ",
};
// clang-format on

void PrintTestFormCommand(Context& context) {
    // The iterator pair makes an owned string from each view. That conversion is explicit in C++,
    // so the array cannot simply be assigned to a vector of strings. The context is only passed
    // on, and the shared table stays unchanged however often the form is printed.
    PrintReport(context, std::vector<std::string>(kBlankFormLines.begin(), kBlankFormLines.end()));
}

} // namespace kestrova
