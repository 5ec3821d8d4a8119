// The program's command numbers and help contexts.
#pragma once

#include "tv/commands.h"

#include <cstdint>
#include <string_view>

namespace kestrova {

// Commands 100..131 belong to the program; 1..13 are the framework's.
inline constexpr std::uint16_t cmAbout = 100;
// The numbers have gaps: 101, 105, 110, 113 and 117 have no constant here. Lying between the first
// and last command is therefore no proof that a number is a named command; kProgramCommands has a
// row for each one that is.
inline constexpr std::uint16_t cmDataEntryForm = 102;
inline constexpr std::uint16_t cmTapeMeasure = 103;
inline constexpr std::uint16_t cmNewUser = 104;
inline constexpr std::uint16_t cmPrintTestForm = 106;
// Naming a number here does not make it runnable: CommandTable::Run returns false until a handler
// is registered under it.
inline constexpr std::uint16_t cmCompareResults = 107;
inline constexpr std::uint16_t cmCircumference = 108;
inline constexpr std::uint16_t cmMouse = 109;
inline constexpr std::uint16_t cmPrintResults = 111;
inline constexpr std::uint16_t cmPushUpTest = 112;
inline constexpr std::uint16_t cmRetrieveResults = 114;
inline constexpr std::uint16_t cmShoulderChoice = 115;
inline constexpr std::uint16_t cmSaveResults = 116;
inline constexpr std::uint16_t cmShoulderFlexibility = 118;
inline constexpr std::uint16_t cmSitAndReach = 119;
inline constexpr std::uint16_t cmSitUpTest = 120;
inline constexpr std::uint16_t cmStepTest = 121;
inline constexpr std::uint16_t cmUserInformation = 122;
inline constexpr std::uint16_t cmViewResults = 123;
inline constexpr std::uint16_t cmWalkRunTest = 124;
inline constexpr std::uint16_t cmSkinCalipers = 125;
// The declaration of PrintCompareCommand refers to this command by its number, 126, so a change
// here has to be carried over to that comment.
inline constexpr std::uint16_t cmPrintCompareResults = 126;
inline constexpr std::uint16_t cmVerticalJump = 127;
inline constexpr std::uint16_t cmEstimateOneRm = 128;
inline constexpr std::uint16_t cmOxygenConsumption = 129;
inline constexpr std::uint16_t cmDataEntryContinue = 130;
// cmLastProgramCommand takes its value from this constant, so renumbering it also moves the end of
// the program's range.
inline constexpr std::uint16_t cmDataEntryCancel = 131;

// Both ends belong to the range. They are tied to two named commands and not worked out from the
// list: a new command 132 would fall outside until cmLastProgramCommand is pointed at it.
inline constexpr std::uint16_t cmFirstProgramCommand = cmAbout;
inline constexpr std::uint16_t cmLastProgramCommand = cmDataEntryCancel;

// Pairs a number with the spelling of its constant. The rows are written by hand, so a new command
// needs both a constant and a row, placed to keep the number order.
struct CommandName {
    std::uint16_t command;
    // A view that owns no characters. The rows use string literals, which live as long as the
    // program; a row built from a temporary string would be left dangling.
    std::string_view name;
};

// Every program command with its name, in number order.
inline constexpr CommandName kProgramCommands[] = {
    {cmAbout, "cmAbout"},
    {cmDataEntryForm, "cmDataEntryForm"},
    {cmTapeMeasure, "cmTapeMeasure"},
    {cmNewUser, "cmNewUser"},
    {cmPrintTestForm, "cmPrintTestForm"},
    {cmCompareResults, "cmCompareResults"},
    {cmCircumference, "cmCircumference"},
    {cmMouse, "cmMouse"},
    {cmPrintResults, "cmPrintResults"},
    {cmPushUpTest, "cmPushUpTest"},
    {cmRetrieveResults, "cmRetrieveResults"},
    {cmShoulderChoice, "cmShoulderChoice"},
    {cmSaveResults, "cmSaveResults"},
    {cmShoulderFlexibility, "cmShoulderFlexibility"},
    {cmSitAndReach, "cmSitAndReach"},
    {cmSitUpTest, "cmSitUpTest"},
    {cmStepTest, "cmStepTest"},
    {cmUserInformation, "cmUserInformation"},
    {cmViewResults, "cmViewResults"},
    {cmWalkRunTest, "cmWalkRunTest"},
    {cmSkinCalipers, "cmSkinCalipers"},
    {cmPrintCompareResults, "cmPrintCompareResults"},
    {cmVerticalJump, "cmVerticalJump"},
    {cmEstimateOneRm, "cmEstimateOneRm"},
    {cmOxygenConsumption, "cmOxygenConsumption"},
    {cmDataEntryContinue, "cmDataEntryContinue"},
    {cmDataEntryCancel, "cmDataEntryCancel"},
};

// Help contexts of the program's menus, dialogs and controls (1004..1053).
inline constexpr std::uint16_t hcSystemMenu = 1004; // menu "≡", the Hello box
// Help contexts are numbered apart from commands and cannot be computed from them: cmPushUpTest
// 112 goes with hcPushUpTest 1009, but cmSitUpTest 120 with hcSitUpTest 1010. The numbers 1013 and
// 1026 have no constant.
inline constexpr std::uint16_t hcAbout = 1005;
inline constexpr std::uint16_t hcKestrovaMenu = 1006;
inline constexpr std::uint16_t hcUserInformation = 1007;
inline constexpr std::uint16_t hcUserInformation2 = 1008;
inline constexpr std::uint16_t hcPushUpTest = 1009;
inline constexpr std::uint16_t hcSitUpTest = 1010;
inline constexpr std::uint16_t hcFlexibilityMenu = 1011;
inline constexpr std::uint16_t hcSitAndReach = 1012;
inline constexpr std::uint16_t hcEnduranceMenu = 1014;
inline constexpr std::uint16_t hcStepTest = 1015;
inline constexpr std::uint16_t hcWalkRunTest = 1016;
inline constexpr std::uint16_t hcBodyFatMenu = 1017;
inline constexpr std::uint16_t hcTapeMeasure = 1018;
inline constexpr std::uint16_t hcSkinCalipers = 1019;
inline constexpr std::uint16_t hcCircumference = 1020;
inline constexpr std::uint16_t hcExit = 1021;
inline constexpr std::uint16_t hcResultsMenu = 1022;
inline constexpr std::uint16_t hcPrintResults = 1023;
inline constexpr std::uint16_t hcViewResults = 1024;
inline constexpr std::uint16_t hcCompareResults = 1025;
inline constexpr std::uint16_t hcPrintTestForm = 1027;
inline constexpr std::uint16_t hcSaveResults = 1028;
inline constexpr std::uint16_t hcRetrieveResults = 1029;
inline constexpr std::uint16_t hcDataEntryFormMenu = 1030;
inline constexpr std::uint16_t hcErrorBox = 1031;
inline constexpr std::uint16_t hcNewUser = 1032;
inline constexpr std::uint16_t hcPrintCompareResults = 1033;
inline constexpr std::uint16_t hcWindowsMenu = 1034;
inline constexpr std::uint16_t hcFemaleMeasurements = 1035;
inline constexpr std::uint16_t hcZoom = 1036;
inline constexpr std::uint16_t hcMaleMeasurements = 1037;
inline constexpr std::uint16_t hcClose = 1038;
inline constexpr std::uint16_t hcOptionsMenu = 1039;
inline constexpr std::uint16_t hcMouse = 1040;
inline constexpr std::uint16_t hcBodyFatResults = 1041;
inline constexpr std::uint16_t hcHeight = 1042;
inline constexpr std::uint16_t hcMetric = 1043;
inline constexpr std::uint16_t hcEnglish = 1044;
inline constexpr std::uint16_t hcStrengthMenu = 1045;
inline constexpr std::uint16_t hcShoulderFlexibility = 1046;
inline constexpr std::uint16_t hcShoulderLeft = 1047;
inline constexpr std::uint16_t hcShoulderRight = 1048;
inline constexpr std::uint16_t hcVerticalJump = 1049;
inline constexpr std::uint16_t hcEstimateOneRm = 1050;
inline constexpr std::uint16_t hcOxygenConsumption = 1051;
// Not the same context as hcDataEntryFormMenu, 1030; the two names differ only in their ending and
// are easy to mix up.
inline constexpr std::uint16_t hcDataEntryForm = 1052;
inline constexpr std::uint16_t hcIdealBodyFat = 1053;

// The key set for contexts 1000..65534 (every dialog and menu item of the program).
inline constexpr std::uint16_t hcProgramFirst = 1000;
// The range is much wider than the named contexts, which run from 1004 to 1053, so a new context
// above 1053 needs no change here. The end stays one below the largest 16-bit value, which lets an
// inclusive loop with a 16-bit counter step past it without wrapping to 0.
inline constexpr std::uint16_t hcProgramLast = 65534;

} // namespace kestrova
