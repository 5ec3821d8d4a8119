/*
 * Builds the menu bar and the status line from fixed items plus the assessment rows. BuildMenuTree
 * assembles the whole tree, with KestrovaMenu sorting the rows into submenus, and BuildStatusDefs
 * lists the keys offered in each range of help contexts. InitMenuBar and InitStatusLine cut a
 * one-line strip from the given extent and wrap these in views, which the TMainApp constructor
 * installs. Items carry only command numbers; TMainApp::handleEvent later runs the program's own
 * ones through the command table.
 */
#include "app/menus.h"

#include "app/hints.h"
#include "core/commands.h"

#include <string>

namespace kestrova {

using tv::menuItem;
using tv::menuRule;
using tv::subMenu;

namespace {

// Ties an AssessmentMenu value to the title and help context of its submenu.
// AssessmentMenu::Kestrova has no entry in the array below, because its rows go straight into the
// Kestrova menu.
struct AssessmentSubmenu {
    AssessmentMenu menu;
    std::string_view text;
    std::uint16_t helpCtx;
};

// The submenus of the Kestrova menu that hold assessments, in their order.
constexpr AssessmentSubmenu kAssessmentSubmenus[] = {
    {AssessmentMenu::Strength, "~S~trength", hcStrengthMenu},
    {AssessmentMenu::Flexibility, "~F~lexibility", hcFlexibilityMenu},
    {AssessmentMenu::Endurance, "~E~ndurance", hcEnduranceMenu},
    {AssessmentMenu::BodyFat, "~B~ody Fat Measurements", hcBodyFatMenu},
};

// The items of the rows that sit in one menu, in row order.
tv::MenuList AssessmentItems(std::span<const AssessmentRow> rows, AssessmentMenu menu) {
    tv::MenuList items;
    for (const AssessmentRow& row : rows)
        if (row.menu == menu)
            items.push_back(menuItem(std::string(row.menuText), std::string(row.keyText),
                                     row.keyCode, row.command, row.helpCtx));
    return items;
}

tv::MenuList KestrovaMenu(std::span<const AssessmentRow> rows) {
    tv::MenuList items{
        menuItem("~U~ser Information", "Alt-U", tv::kbAltU, cmUserInformation, hcUserInformation),
        menuItem("~N~ew User", "Alt-N", tv::kbAltN, cmNewUser, hcNewUser),
    };
    // Submenus follow the array's order whatever the order of the rows; row order counts only
    // inside a submenu.
    for (const AssessmentSubmenu& submenu : kAssessmentSubmenus) {
        tv::MenuList assessments = AssessmentItems(rows, submenu.menu);
        // A submenu without rows is left out: if all rows were Strength ones, only that submenu
        // would follow New User.
        if (!assessments.empty())
            items.push_back(
                subMenu(std::string(submenu.text), submenu.helpCtx, std::move(assessments)));
    }
    // The returned list lives until the loop ends, so its items can be moved out instead of
    // copied.
    for (tv::MenuItem& item : AssessmentItems(rows, AssessmentMenu::Kestrova))
        items.push_back(std::move(item));
    // Naming tv::MenuList matters: a bare braced list has const elements, which could neither bind
    // to this reference nor be moved from.
    for (tv::MenuItem& item : tv::MenuList{
             menuRule(),
             menuItem("D~a~ta Entry Form", "Alt-A", tv::kbAltA, cmDataEntryForm,
                      hcDataEntryFormMenu),
             menuItem("Print test taking form", cmPrintTestForm, hcPrintTestForm),
             menuRule(),
             menuItem("E~x~it program", "Alt-X", tv::kbAltX, tv::cmQuit, hcExit),
         })
        items.push_back(std::move(item));
    return items;
}

} // namespace

tv::MenuList BuildMenuTree(std::span<const AssessmentRow> rows) {
    // Zoom, Close and Exit use the framework's tv:: commands, which have no entry in
    // BuildCommandTable. In the escaped labels a hex escape takes in every hex digit after it, so
    // a letter from A to F placed right behind one would change the character; here the tilde ends
    // it.
    return {
        subMenu("~\xF0~", hcSystemMenu, {menuItem("~A~bout", cmAbout, hcAbout)}),
        subMenu("Kes~t~rova", hcKestrovaMenu, KestrovaMenu(rows)),
        subMenu(
            "~R~esults", hcResultsMenu,
            {
                menuItem("~P~rint Results", "Alt-P", tv::kbAltP, cmPrintResults, hcPrintResults),
                menuItem("~V~iew Results", "Alt-V", tv::kbAltV, cmViewResults, hcViewResults),
                menuItem("~C~ompare Results", "Alt-C", tv::kbAltC, cmCompareResults,
                         hcCompareResults),
                menuItem("Print Compare Results", "Alt-Z", tv::kbAltZ, cmPrintCompareResults,
                         hcPrintCompareResults),
                menuItem("~S~ave Results", "F2", tv::kbF2, cmSaveResults, hcSaveResults),
                menuItem("~R~etrieve Results", "F3", tv::kbF3, cmRetrieveResults,
                         hcRetrieveResults),
            }),
        subMenu("~W~indows", hcWindowsMenu,
                {
                    menuItem("~Z~oom", "F5", tv::kbF5, tv::cmZoom, hcZoom),
                    menuItem("~C~lose", "Alt-F3", tv::kbAltF3, tv::cmClose, hcClose),
                }),
        subMenu("~O~ptions", hcOptionsMenu, {menuItem("~M~ouse", cmMouse, hcMouse)}),
    };
}

std::unique_ptr<tv::MenuBar> InitMenuBar(tv::Rect extent, std::span<const AssessmentRow> rows) {
    // extent is a copy, and b lies just outside the rectangle: rows 0 to 25 become 0 to 1, the top
    // line.
    extent.b.y = extent.a.y + 1;
    return std::make_unique<tv::MenuBar>(extent, BuildMenuTree(rows));
}

namespace {

// The shown items of a set followed by the hidden keys that work wherever the program's
// windows are: help, close, zoom, next, previous, move/resize, menu, quit.
std::vector<tv::StatusItem> WithWindowKeys(std::vector<tv::StatusItem> items) {
    using tv::hiddenKey;
    // A bare braced list has const elements, so each key is taken by value and that copy is moved.
    // Keys already shown are added again: F1 and Alt-X occur twice in the first definition, with
    // the same command both times.
    for (tv::StatusItem key :
         {hiddenKey(tv::kbF1, tv::cmHelp), hiddenKey(tv::kbAltF3, tv::cmClose),
          hiddenKey(tv::kbF5, tv::cmZoom), hiddenKey(tv::kbF6, tv::cmNext),
          hiddenKey(tv::kbShiftF6, tv::cmPrev), hiddenKey(tv::kbCtrlF5, tv::cmResize),
          hiddenKey(tv::kbF10, tv::cmMenu), hiddenKey(tv::kbAltX, tv::cmQuit)})
        items.push_back(std::move(key));
    return items;
}

} // namespace

std::vector<tv::StatusDef> BuildStatusDefs() {
    using tv::hiddenKey;
    using tv::statusDef;
    using tv::statusKey;
    using tv::statusText;
    // Each definition starts with the first and last help context it serves. The dragging and help
    // window definitions do without WithWindowKeys, so F6, F10 and Alt-X are missing from both,
    // and the help window's has no F1 either. A new key meant to work everywhere must be added to
    // those two by hand.
    return {
        statusDef(tv::hcNoContext, tv::hcNoContext,
                  WithWindowKeys({
                      statusKey("~F1~ Help", tv::kbF1, tv::cmHelp),
                      statusKey("~F2~ Save Results", tv::kbF2, cmSaveResults),
                      statusKey("~F3~ Retrieve Results", tv::kbF3, cmRetrieveResults),
                      statusKey("~Alt-X~ Quit", tv::kbAltX, tv::cmQuit),
                  })),
        statusDef(tv::hcDragging, tv::hcDragging,
                  {
                      hiddenKey(tv::kbF1, tv::cmHelp),
                      statusText("~\x18\x19\x1A\x1B~ Move"),
                      statusText("~Shift-\x18\x19\x1A\x1B~ Resize"),
                      statusText("~\x11\xC4\xD9~ Done"),
                      statusText("~Esc~ Cancel"),
                  }),
        statusDef(2, 999, {statusText("~* RESERVED *~ By TurboVision")}),
        statusDef(hcProgramFirst, hcProgramLast,
                  WithWindowKeys({statusKey("~F1~ Help", tv::kbF1, tv::cmHelp)})),
        statusDef(tv::hcHelpWindow, tv::hcHelpWindow,
                  {
                      statusKey("~Esc~ Exit", tv::kbEsc, tv::cmClose),
                      statusKey("~F5~ Zoom", tv::kbF5, tv::cmZoom),
                      hiddenKey(tv::kbAltF3, tv::cmClose),
                      hiddenKey(tv::kbF5, tv::cmZoom),
                      hiddenKey(tv::kbCtrlF5, tv::cmResize),
                  }),
    };
}

std::unique_ptr<THintStatusLine> InitStatusLine(tv::Rect extent,
                                                std::span<const AssessmentRow> rows) {
    // The mirror image of the menu bar: rows 0 to 25 become 24 to 25, the bottom line.
    extent.a.y = extent.b.y - 1;
    // The status line keeps the span, not a copy of the rows, so the array behind it must outlive
    // the view.
    return std::make_unique<THintStatusLine>(extent, BuildStatusDefs(), rows);
}

} // namespace kestrova
