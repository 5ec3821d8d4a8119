// Maximum oxygen consumption (VO2) estimated from a timed run of at least 5 miles per hour
// on a level surface: the speed in meters per minute in a linear equation.
//
// The program's own names for its two results: "Absolute VO2" is the value per kilogram
// (ml/kg-min, body weight not a factor), "Relative VO2" that value times the body weight
// (L/min). The results views, printouts and files use the same pairing.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

struct Context;
struct TSubjectData;

struct Vo2Estimate {
    bool valid = false;       // false: no time to divide by, or no finite result
    double speed = 0;         // meters per minute
    double absolute = 0;      // ml/kg-min
    double relative = 0;      // L/min
    std::string absoluteText; // two decimals, width 5, at most 8 characters
    std::string relativeText;
};

// Distance in yards and body weight in pounds (metric 0, or a damaged flag), or meters and
// kilograms (metric 1); time in decimal minutes (5 minutes 45 seconds = 5.75).
Vo2Estimate EstimateVo2(double distance, double time, double bodyWeight, std::uint8_t metric);

// On the subject record, from Vo2Distance, Vo2Time, BodyWeight and Metric (the caller has
// converted both texts): clears ResultsSaved and stores Vo2AbsoluteText and
// Vo2RelativeText. A time of 0 stores "N/A" in both and returns false; the entry dialog
// and the data entry form refuse such a time before they get here.
bool ComputeVo2(TSubjectData& subject);

extern const DialogData kVo2ExplanationDialog;
// Data block: Vo2TimeText, then Vo2DistanceText; the distance is converted first.
extern const DialogData kVo2YardsEntryDialog;
extern const DialogData kVo2MetersEntryDialog;
extern const AssessmentTexts kVo2EnglishTexts;
extern const AssessmentTexts kVo2MetricTexts;
const AssessmentTexts& Vo2Texts(std::uint8_t metric); // a damaged flag reads as English

// The check after each entry pass whose texts converted: Cancel sets Vo2Time to 1 so that
// it passes; a time of 0 rings the bell, shows kTimeEntryMessage and sends the user back.
bool AcceptVo2Time(Context& context, bool cancelled);

// The name and both results.
DialogContent BuildVo2Results(std::string_view userName, std::string_view absoluteText,
                              std::string_view relativeText);

// ComputeVo2, then the results dialog.
void Vo2ResultsDialog(Context& context);

// Command cmOxygenConsumption: precondition, explanation, entry, results.
void OxygenConsumptionCommand(Context& context);

} // namespace kestrova
