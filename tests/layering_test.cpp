// The one-way layers of src/: every #include "..." must point at the file's own folder or
// a layer below it. tv <- core <- forms <- the features <- cli <- app. A feature may use
// another feature's plain functions only through the headers listed in kFeatureUses, and
// never its screens:
// - a dialog header (one whose every function takes a Context&, such as
//   subject/user_info_dialog.h) is never included by another feature;
// - from any other header of another feature, a file calls no function that the header
//   declares only with a Context& parameter (a command handler, a dialog): a Context is
//   what reaches the application that runs dialogs. (A name declared both with and without
//   a Context& is taken as the plain one.)
// Sub-folders have rules of their own:
// - an assessment group (assessments/strength, ...) includes no other group's headers; the
//   shared files at the top of assessments/ may include any group;
// - tv/terminal sees only the framework's plain types (kPlainFrameworkHeaders), and outside
//   it only src/app/main.cpp picks a backend: everyone else sees the Terminal interface;
// - the command line (cli, app/cli) runs no screen: no forms/, no core/context.h, of tv/
//   only the plain headers, and no feature's screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFeatureLayer = 3;

// The layer of each top folder of src/.
const std::map<std::string, int, std::less<>>& Layers() {
    static const std::map<std::string, int, std::less<>> layers = {
        {"tv", 0},
        {"core", 1},
        {"render", 1},
        {"forms", 2},
        {"subject", kFeatureLayer},
        {"files", kFeatureLayer},
        {"compare", kFeatureLayer},
        {"assessments", kFeatureLayer},
        {"reports", kFeatureLayer},
        {"cli", 4},
        {"app", 5},
    };
    return layers;
}

struct FeatureUse {
    std::string_view from;   // the feature folder that includes
    std::string_view header; // the other feature's header, from src/
    // Functions of the header taking a Context& that the use may call anyway, blank
    // separated: only the printer's, which report their own failures.
    std::string_view screenFunctions = {};
};

// Every use of one feature by another: plain functions only, never a dialog.
constexpr FeatureUse kFeatureUses[] = {
    // The data entry form stores its entries, then computes Vo2 and the power index.
    {"subject", "assessments/endurance/oxygen_consumption.h"}, // ComputeVo2
    {"subject", "assessments/strength/vertical_jump.h"},       // ComputeVerticalJump
    // A comparison reads two results files and decodes their records.
    {"compare", "files/file_status.h"},    // IoStatus
    {"compare", "files/results_record.h"}, // DecodeResultsRecord (ReadResultsFile with it)
    // The printed comparison goes through the printer.
    {"compare", "reports/printer.h", "OpenPrinter PrintReport ClosePrinter"},
    // The results view and the printed results show what the assessments computed.
    {"reports", "assessments/norms.h"},                  // IsMetric, norm tables
    {"reports", "assessments/prepare_results.h"},        // what View and Print show
    {"reports", "assessments/fitness_categories.h"},     // categories of the client report
    {"reports", "assessments/assessment_table.h"},       // each assessment's lines and columns
    {"reports", "assessments/bodycomp/circumference.h"}, // BMI, waist/hip ratio
    {"reports", "assessments/flexibility/shoulder_flexibility.h"}, // ApplyShoulderRatings
    // Export and history read results files by the record's layout; their output, and PDF
    // reports, are written safely.
    {"reports", "files/file_status.h"},  // IoStatus and its messages
    {"reports", "files/results_file.h"}, // ReadResultsFile, WriteResultsFile
    {"reports",
     "files/results_record.h"}, // ResultsRecordLayout, ResultsFieldOf, DecodeResultsRecord
};

// The framework's headers of plain types and functions, no views: what the terminal
// backends and the command line may include of tv/.
constexpr std::string_view kPlainFrameworkHeaders[] = {
    "tv/cp437.h",  "tv/event.h", "tv/geometry.h",     "tv/keys.h",        "tv/palette.h",
    "tv/screen.h", "tv/text.h",  "tv/regular_file.h", "tv/dir_listing.h", "tv/help_file.h",
};

// The headers outside tv/terminal that may include from it: the interface, and the
// terminal's restoration on a crash.
constexpr std::string_view kTerminalInterfaceHeaders[] = {"tv/terminal/terminal.h",
                                                          "tv/terminal/terminal_restore.h"};

// The text of a header under src/, or nothing when there is none.
using HeaderSource = std::function<std::optional<std::string>(const std::string& header)>;

std::string TopFolder(std::string_view path) {
    const auto slash = path.find('/');
    return std::string(slash == std::string_view::npos ? std::string_view{}
                                                       : path.substr(0, slash));
}

bool FeatureUseAllowed(std::string_view from, std::string_view header) {
    return std::any_of(
        std::begin(kFeatureUses), std::end(kFeatureUses),
        [&](const FeatureUse& use) { return use.from == from && use.header == header; });
}

// The header of a line `#include "header"` (blanks allowed around # and include), or
// nothing for any other line.
std::optional<std::string> QuotedInclude(std::string_view line) {
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    skipBlanks();
    if (!line.starts_with('"')) return std::nullopt;
    line.remove_prefix(1);
    const auto end = line.find('"');
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    return std::string(line.substr(0, end));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool Contains(std::span<const std::string_view> list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The group of an assessment's file ("strength" for assessments/strength/push_up.cpp), or
// nothing for the shared files at the top of assessments/ and for every other folder.
std::string AssessmentGroup(std::string_view path) {
    if (!StartsWith(path, "assessments/")) return {};
    path.remove_prefix(std::string_view("assessments/").size());
    const auto slash = path.find('/');
    return slash == std::string_view::npos ? std::string{} : std::string(path.substr(0, slash));
}

bool IsCommandLine(std::string_view path) {
    return StartsWith(path, "cli/") || StartsWith(path, "app/cli/");
}

// The functions a header declares (a capitalised name, a parameter list without
// parentheses, then `;`, `{` or `const`), each with whether some declaration of it takes
// a Context& and whether some does not.
struct Declared {
    bool withContext = false;
    bool withoutContext = false;
};

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    return at;
}

// Whether text holds the word Context followed by & (blanks allowed between).
bool TakesContext(std::string_view text) {
    for (auto at = text.find("Context"); at != std::string_view::npos;
         at = text.find("Context", at + 1)) {
        if (at > 0 && IsIdentifierChar(text[at - 1])) continue;
        const std::size_t after = SkipBlanks(text, at + 7);
        if (after < text.size() && text[after] == '&') return true;
    }
    return false;
}

std::map<std::string, Declared> DeclaredFunctions(std::string_view header) {
    std::map<std::string, Declared> declared;
    for (std::size_t open = header.find('('); open != std::string_view::npos;
         open = header.find('(', open + 1)) {
        std::size_t nameEnd = open;
        while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(header[nameEnd - 1])) != 0)
            --nameEnd;
        std::size_t nameStart = nameEnd;
        while (nameStart > 0 && IsIdentifierChar(header[nameStart - 1]))
            --nameStart;
        if (nameStart == nameEnd ||
            std::isupper(static_cast<unsigned char>(header[nameStart])) == 0)
            continue;
        const std::size_t close = header.find_first_of("()", open + 1);
        if (close == std::string_view::npos || header[close] != ')') continue;
        std::size_t after = SkipBlanks(header, close + 1);
        for (const std::string_view word : {"const", "noexcept"})
            if (header.substr(after, word.size()) == word)
                after = SkipBlanks(header, after + word.size());
        if (after >= header.size() || (header[after] != ';' && header[after] != '{')) continue;
        Declared& d = declared[std::string(header.substr(nameStart, nameEnd - nameStart))];
        (TakesContext(header.substr(open + 1, close - open - 1)) ? d.withContext
                                                                 : d.withoutContext) = true;
    }
    return declared;
}

// A dialog header declares functions, and every one of them takes a Context&.
bool IsDialogHeader(const std::string& header) {
    const auto declared = DeclaredFunctions(header);
    return !declared.empty() && std::all_of(declared.begin(), declared.end(),
                                            [](const auto& d) { return !d.second.withoutContext; });
}

// The functions a header declares only with a Context& parameter: its screens.
std::vector<std::string> ScreenFunctions(const std::string& header) {
    std::vector<std::string> names;
    for (const auto& [name, d] : DeclaredFunctions(header))
        if (!d.withoutContext) names.push_back(name);
    return names;
}

// The first line of text that calls name, 0 when none does.
int LineCalling(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        for (auto at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
            if (at > 0 && IsIdentifierChar(line[at - 1])) continue;
            const std::size_t after = SkipBlanks(line, at + name.size());
            if (after < line.size() && line[after] == '(') return number;
        }
    }
    return 0;
}

// The faults of one include: `file` and `header` are paths from src/.
std::optional<std::string> IncludeFault(const std::string& file, const std::string& header,
                                        const HeaderSource& headers) {
    const std::string from = TopFolder(file);
    const std::string to = TopFolder(header);
    const int fromLayer = Layers().at(from);
    const auto toLayer = Layers().find(to);
    if (toLayer == Layers().end()) return ", which is in no layer";
    if (toLayer->second > fromLayer) return ", a higher layer (" + to + " above " + from + ")";

    const bool fromTerminal = StartsWith(file, "tv/terminal/");
    const bool toTerminal = StartsWith(header, "tv/terminal/");
    if (fromTerminal && to == "tv" && !toTerminal && !Contains(kPlainFrameworkHeaders, header))
        return ", a framework view seen from a terminal backend";
    if (!fromTerminal && toTerminal && file != "app/main.cpp" &&
        !Contains(kTerminalInterfaceHeaders, header))
        return ", a terminal backend (only app/main.cpp picks one)";

    if (IsCommandLine(file)) {
        if (to == "forms" || header == "core/context.h" ||
            (to == "tv" && !Contains(kPlainFrameworkHeaders, header)))
            return ", a screen's header on the command line";
        if (toLayer->second == kFeatureLayer) {
            const std::optional<std::string> text = headers(header);
            if (text && IsDialogHeader(*text)) return ", a feature's dialog header";
        }
    }

    if (to == from) {
        const std::string group = AssessmentGroup(file);
        const std::string otherGroup = AssessmentGroup(header);
        if (!group.empty() && !otherGroup.empty() && group != otherGroup)
            return ", another assessment group's header";
        return std::nullopt;
    }
    if (toLayer->second == fromLayer && fromLayer == kFeatureLayer) {
        if (!FeatureUseAllowed(from, header))
            return ", a sibling feature's header not in kFeatureUses";
        const std::optional<std::string> text = headers(header);
        if (text && IsDialogHeader(*text)) return ", another feature's dialog header";
    }
    return std::nullopt;
}

// Whether file may call the screen functions of header: its own feature's, or the
// exception kFeatureUses names.
bool MayCallScreen(std::string_view from, std::string_view header, std::string_view name) {
    return std::any_of(std::begin(kFeatureUses), std::end(kFeatureUses), [&](const auto& use) {
        if (use.from != from || use.header != header) return false;
        std::istringstream names{std::string(use.screenFunctions)};
        std::string allowed;
        while (names >> allowed)
            if (allowed == name) return true;
        return false;
    });
}

// The faults of one file: `file` is its path from src/, `text` its contents, `headers`
// reads the headers it includes. Each fault names the file and line.
std::vector<std::string> LayeringFaults(const std::string& file, const std::string& text,
                                        const HeaderSource& headers) {
    std::vector<std::string> faults;
    const std::string from = TopFolder(file);
    if (Layers().find(from) == Layers().end()) {
        faults.push_back("src/" + file + ": not in any layer's folder");
        return faults;
    }
    const bool checksScreens = Layers().at(from) == kFeatureLayer || IsCommandLine(file);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::optional<std::string> included = QuotedInclude(line);
        if (!included) continue;
        const std::string& header = *included;
        const std::string where =
            "src/" + file + ":" + std::to_string(number) + ": includes \"" + header + "\"";
        if (const std::optional<std::string> fault = IncludeFault(file, header, headers)) {
            faults.push_back(where + *fault);
            continue;
        }
        const std::string to = TopFolder(header);
        if (!checksScreens || to == from || Layers().at(to) != kFeatureLayer) continue;
        const std::optional<std::string> headerText = headers(header);
        if (!headerText) continue;
        for (const std::string& name : ScreenFunctions(*headerText)) {
            const int calling = LineCalling(text, name);
            if (calling == 0 || MayCallScreen(from, header, name)) continue;
            faults.push_back("src/" + file + ":" + std::to_string(calling) + ": calls " + name +
                             ", a screen of \"" + header + "\"");
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    return all;
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

HeaderSource SourceTree() {
    return
        [](const std::string& header) { return ReadText(fs::path(KESTROVA_SOURCE_DIR) / header); };
}

TEST(Layering, EveryIncludeUnderSrcPointsDownOrIsAnAllowedFeatureUse) {
    const fs::path src = KESTROVA_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        ++files;
        const std::string relative = fs::relative(path, src).generic_string();
        for (std::string& fault :
             LayeringFaults(relative, ReadText(path).value_or(""), SourceTree()))
            faults.push_back(fault);
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(Layering, EveryAllowedFeatureUseNamesAnExistingPlainHeaderOfAnotherFeature) {
    const fs::path src = KESTROVA_SOURCE_DIR;
    for (const FeatureUse& use : kFeatureUses) {
        const std::optional<std::string> header = ReadText(src / use.header);
        ASSERT_TRUE(header) << use.header;
        EXPECT_FALSE(IsDialogHeader(*header)) << use.header;
        EXPECT_NE(TopFolder(use.header), use.from) << use.header;
        EXPECT_EQ(Layers().at(TopFolder(use.header)), kFeatureLayer) << use.header;
        EXPECT_EQ(Layers().at(std::string(use.from)), kFeatureLayer) << use.from;
        const auto screens = ScreenFunctions(*header);
        std::istringstream names{std::string(use.screenFunctions)};
        std::string name;
        while (names >> name)
            EXPECT_NE(std::find(screens.begin(), screens.end(), name), screens.end())
                << use.header << " " << name;
    }
}

TEST(Layering, DialogHeadersAndScreensAreToldFromPlainFunctions) {
    const std::string dialog = "void UserInfoDialog(Context& context);\n"
                               "std::unique_ptr<tv::Dialog> BuildUserInfoDialog(Context& c);\n";
    const std::string mixed = "bool ComputeBmi(TSubjectData& subject);\n"
                              "void ComputeBmi(Context& context);\n"
                              "DerivedMeasure WaistHipRatio(double waist,\n double hips);\n"
                              "void CircumferenceCommand(Context& context);\n"
                              "    bool Wait(int deadline) const;\n";
    EXPECT_TRUE(IsDialogHeader(dialog));
    EXPECT_FALSE(IsDialogHeader(mixed));
    EXPECT_FALSE(IsDialogHeader("inline constexpr int kX = 1;\n"));
    EXPECT_EQ(ScreenFunctions(mixed), std::vector<std::string>{"CircumferenceCommand"});
    EXPECT_EQ(DeclaredFunctions(mixed).size(), 4u);
}

TEST(Layering, TheCheckFindsEachKindOfFault) {
    const std::map<std::string, std::string, std::less<>> headers = {
        {"assessments/norms.h", "bool IsMetric(int metric);\n"},
        {"assessments/strength/vertical_jump.h",
         "bool ComputeVerticalJump(TSubjectData& s);\nvoid VerticalJumpCommand(Context& c);\n"},
        {"reports/printer.h", "void PrintReport(Context& c, const Lines& lines);\n"
                              "bool OpenPrinter(Context& c, Printer& p);\n"
                              "void ClosePrinter(Context& c, Printer& p);\n"
                              "bool Printer::WaitForCommand(int deadline);\n"
                              "void PrinterSetupCommand(Context& c);\n"},
        {"reports/export.h", "int ExportResults(const Options& o);\n"},
        {"reports/results_view.h", "void ViewResultsCommand(Context& context);\n"},
    };
    const HeaderSource source = [&](const std::string& header) -> std::optional<std::string> {
        const auto it = headers.find(header);
        if (it == headers.end()) return std::nullopt;
        return it->second;
    };
    struct Case {
        const char* file;
        const char* text;
        const char* fault; // empty: no fault
    };
    const Case cases[] = {
        {"core/a.h", "#include \"tv/view.h\"\n#include \"core/b.h\"\n#include <vector>\n", ""},
        {"core/a.h", "#include \"forms/error_box.h\"\n",
         "src/core/a.h:1: includes \"forms/error_box.h\", a higher layer (forms above core)"},
        {"tv/group.cpp", "// x\n  #  include \"core/program_state.h\"\n",
         "src/tv/group.cpp:2: includes \"core/program_state.h\", a higher layer"},
        {"reports/x.cpp", "#include \"app/menus.h\"\n", "a higher layer (app above reports)"},
        {"reports/x.cpp", "#include \"cli/export.h\"\n", "a higher layer (cli above reports)"},
        {"cli/export.cpp", "#include \"app/main_app.h\"\n", "a higher layer (app above cli)"},
        {"reports/x.cpp", "#include \"assessments/norms.h\"\nIsMetric(m);\n", ""},
        {"reports/x.cpp", "#include \"assessments/assessment_sequence.h\"\n",
         "a sibling feature's header not in kFeatureUses"},
        {"assessments/strength/push_up.cpp", "#include \"assessments/norms.h\"\n", ""},
        {"assessments/strength/push_up.cpp", "#include \"assessments/strength/sit_up.h\"\n", ""},
        {"assessments/prepare_results.cpp",
         "#include \"assessments/flexibility/shoulder_flexibility.h\"\n", ""},
        {"assessments/strength/push_up.cpp", "#include \"assessments/bodycomp/circumference.h\"\n",
         "src/assessments/strength/push_up.cpp:1: includes "
         "\"assessments/bodycomp/circumference.h\", "
         "another assessment group's header"},
        {"assessments/strength/push_up.cpp", "#include \"subject/user_info_dialog.h\"\n",
         "src/assessments/strength/push_up.cpp:1: includes \"subject/user_info_dialog.h\""},
        // A plain function of another feature, but not its command.
        {"subject/data_entry_form.cpp",
         "#include \"assessments/strength/vertical_jump.h\"\nComputeVerticalJump(s);\n", ""},
        {"subject/data_entry_form.cpp",
         "#include \"assessments/strength/vertical_jump.h\"\n\n  VerticalJumpCommand (context);\n",
         "src/subject/data_entry_form.cpp:3: calls VerticalJumpCommand, a screen of "
         "\"assessments/strength/vertical_jump.h\""},
        // The printer's screen functions compare may call, and no other.
        {"compare/print_compare.cpp", "#include \"reports/printer.h\"\nPrintReport(c, l);\n", ""},
        {"compare/print_compare.cpp", "#include \"reports/printer.h\"\nPrinterSetupCommand(c);\n",
         "calls PrinterSetupCommand, a screen of \"reports/printer.h\""},
        {"app/main.cpp", "#include \"subject/user_info_dialog.h\"\n#include \"forms/messages.h\"\n",
         ""},
        {"app/program.cpp", "#include \"reports/results_view.h\"\nViewResultsCommand(c);\n", ""},
        {"forms/a.cpp", "#include \"forms_extra.h\"\n", "which is in no layer"},
        {"misc.cpp", "", "src/misc.cpp: not in any layer's folder"},
        // The terminal: backends see plain types; only main picks a backend.
        {"tv/terminal/ncurses_terminal.cpp", "#include \"tv/cp437.h\"\n", ""},
        {"tv/terminal/ncurses_terminal.cpp", "#include \"tv/dialog.h\"\n",
         "a framework view seen from a terminal backend"},
        {"tv/application.h", "#include \"tv/terminal/terminal.h\"\n", ""},
        {"app/main.cpp", "#include \"tv/terminal/ncurses_terminal.h\"\n", ""},
        {"app/program.cpp", "#include \"tv/terminal/ncurses_terminal.h\"\n",
         "a terminal backend (only app/main.cpp picks one)"},
        // The command line runs no screen.
        {"cli/export.cpp", "#include \"reports/export.h\"\n#include \"tv/regular_file.h\"\n", ""},
        {"cli/export.cpp", "#include \"forms/error_box.h\"\n",
         "a screen's header on the command line"},
        {"app/cli/command_line.cpp", "#include \"core/context.h\"\n",
         "a screen's header on the command line"},
        {"cli/report.cpp", "#include \"tv/msgbox.h\"\n", "a screen's header on the command line"},
        {"cli/report.cpp", "#include \"reports/results_view.h\"\n", "a feature's dialog header"},
        {"cli/report.cpp", "#include \"reports/printer.h\"\nPrintReport(c, l);\n",
         "calls PrintReport, a screen of \"reports/printer.h\""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = LayeringFaults(c.file, c.text, source);
        if (std::string_view(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.file << "\n" << Joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.file << " " << c.text << "\n" << Joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

} // namespace
