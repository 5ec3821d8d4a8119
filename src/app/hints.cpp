#include "app/hints.h"

#include <algorithm>

namespace kestrova {
namespace {

constexpr HintRow kHints[] = {
    {65535, "HELP MODE"},
    {0, "Hi, :)"},
    {1, "DRAG MODE"},
    {1004, "Welcome to KESTROVA v4.0"},
    {1005, "Copyright information"},
    {1006, "Kestrova"},
    {1007, "Set user information, do this first"},
    {1008, "Set user information, do this first"},
    {1009, "Upper body strength test"},
    {1010, "Strength endurance test"},
    {1011, "Tests to measure flexibility"},
    {1012, "Measure lower body flexibility"},
    {1014, "Tests to measure endurance"},
    {1015, "Measure recovery ability"},
    {1016, "Measure aerobic capacity"},
    {1017, "Determine percentage body fat"},
    {1018, "Quick and easy method, accurate to +- 4%"},
    {1019, "More accurate, requires skin calipers"},
    {1020, "Record body measurements"},
    {1021, "Exit KESTROVA v4.0"},
    {1022, "View Results"},
    {1023, "Print KESTROVA v4.0 results"},
    {1024, "View KESTROVA v4.0 results on screen"},
    {1025, "Compare two KESTROVA v4.0 results"},
    {1027, "Print a test taking form"},
    {1028, "Save Current test scores"},
    {1029, "Retrieve Saved test results"},
    {1030, "Enter data for above tests"},
    {1031, "Error has occured, press <OK> to close box"},
    {1032, "Resets all data"},
    {1033, "Print Compare results data"},
    {1034, "Manipulate Windows"},
    {1035, "Enter Female measurements"},
    {1036, "Maximize window"},
    {1037, "Enter Male measurements"},
    {1038, "Close active window"},
    {1039, "System options"},
    {1040, "Adjust speed of mouse"},
    {1041, "Body fat results"},
    {1042, "Enter height in inches or centimeters"},
    {1043, "Enter all data using the metric system"},
    {1044, "Enter all data using the English system (i.e. miles, pounds)"},
    {1045, "Tests to measure strength"},
    {1046, "Measure Upper Body Flexibility"},
    {1047, "Measure Upper Body Flexibility"},
    {1048, "Measure Upper Body Flexibility"},
    {1049, "Vertical Jump/Lewis Formula"},
    {1050, "Estimate one repition max"},
    {1051, "Calculate maximum oxygen consumption"},
    {1053, "Enter desired body fat percentage (eg 14% = 14)"},
};

} // namespace

std::span<const HintRow> HintTable() {
    return kHints;
}

std::string_view HintFor(std::uint16_t context) {
    const auto* row = std::find_if(std::begin(kHints), std::end(kHints),
                                   [context](const HintRow& r) { return r.context == context; });
    return row == std::end(kHints) ? kDefaultHint : row->hint;
}

} // namespace kestrova
