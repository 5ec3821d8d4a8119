// The one-way layers of src/: every #include "..." must point at the file's own folder or
// a layer below it. tv <- core <- forms <- the features <- cli <- app. A feature may use another
// feature's plain functions only through the headers listed in kFeatureUses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
};

// Every use of one feature by another: plain functions only, never a dialog.
constexpr FeatureUse kFeatureUses[] = {
    // The data entry form stores its entries, then computes Vo2 and the power index.
    {"subject", "assessments/endurance/oxygen_consumption.h"}, // ComputeVo2
    {"subject", "assessments/strength/vertical_jump.h"},       // ComputeVerticalJump
    // The assessments' precondition: the user information comes first.
    {"assessments", "subject/user_info_required.h"}, // RequireUserInfo
    // A comparison reads two results files and decodes their records.
    {"compare", "files/file_status.h"},    // IoStatus
    {"compare", "files/results_record.h"}, // DecodeResultsRecord (ReadResultsFile with it)
    // The printed comparison goes through the printer.
    {"compare", "reports/printer.h"}, // PrintReport
    // The results view and the printed results show what the assessments computed.
    {"reports", "assessments/norms.h"},                  // IsMetric, norm tables
    {"reports", "assessments/prepare_results.h"},        // what View and Print show
    {"reports", "assessments/fitness_categories.h"},     // categories of the client report
    {"reports", "assessments/bodycomp/circumference.h"}, // BMI, waist/hip ratio
    {"reports", "assessments/flexibility/shoulder_flexibility.h"}, // ApplyShoulderRatings
    // Export and history read results files by the record's layout; their output, and PDF
    // reports, are written safely.
    {"reports", "files/file_status.h"},  // IoStatus and its messages
    {"reports", "files/results_file.h"}, // ReadResultsFile, WriteResultsFile
    {"reports",
     "files/results_record.h"}, // ResultsRecordLayout, ResultsFieldOf, DecodeResultsRecord
};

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

// The faults of one file: `file` is its path from src/, `text` its contents. Each fault
// names the file and line.
std::vector<std::string> LayeringFaults(const std::string& file, const std::string& text) {
    std::vector<std::string> faults;
    const std::string from = TopFolder(file);
    const auto fromLayer = Layers().find(from);
    if (fromLayer == Layers().end()) {
        faults.push_back("src/" + file + ": not in any layer's folder");
        return faults;
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::optional<std::string> included = QuotedInclude(line);
        if (!included) continue;
        const std::string& header = *included;
        const std::string to = TopFolder(header);
        const std::string where =
            "src/" + file + ":" + std::to_string(number) + ": includes \"" + header + "\"";
        const auto toLayer = Layers().find(to);
        if (toLayer == Layers().end()) {
            faults.push_back(where + ", which is in no layer");
        } else if (to == from) {
            continue;
        } else if (toLayer->second > fromLayer->second) {
            faults.push_back(where + ", a higher layer (" + to + " above " + from + ")");
        } else if (toLayer->second == fromLayer->second) {
            if (fromLayer->second != kFeatureLayer || !FeatureUseAllowed(from, header))
                faults.push_back(where + ", a sibling feature's header not in kFeatureUses");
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
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const std::string relative = fs::relative(path, src).generic_string();
        for (std::string& fault : LayeringFaults(relative, text.str()))
            faults.push_back(fault);
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(Layering, EveryAllowedFeatureUseNamesAnExistingHeaderOfAnotherFeature) {
    const fs::path src = KESTROVA_SOURCE_DIR;
    for (const FeatureUse& use : kFeatureUses) {
        EXPECT_TRUE(fs::is_regular_file(src / use.header)) << use.header;
        EXPECT_NE(TopFolder(use.header), use.from) << use.header;
        EXPECT_EQ(Layers().at(TopFolder(use.header)), kFeatureLayer) << use.header;
        EXPECT_EQ(Layers().at(std::string(use.from)), kFeatureLayer) << use.from;
    }
}

TEST(Layering, TheCheckFindsEachKindOfFault) {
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
        {"reports/x.cpp", "#include \"assessments/norms.h\"\n", ""},
        {"reports/x.cpp", "#include \"assessments/assessment_sequence.h\"\n",
         "a sibling feature's header not in kFeatureUses"},
        {"assessments/strength/push_up.cpp", "#include \"assessments/norms.h\"\n", ""},
        {"assessments/strength/push_up.cpp", "#include \"subject/user_info_dialog.h\"\n",
         "src/assessments/strength/push_up.cpp:1: includes \"subject/user_info_dialog.h\""},
        {"app/main.cpp", "#include \"subject/user_info_dialog.h\"\n#include \"forms/messages.h\"\n",
         ""},
        {"forms/a.cpp", "#include \"forms_extra.h\"\n", "which is in no layer"},
        {"misc.cpp", "", "src/misc.cpp: not in any layer's folder"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = LayeringFaults(c.file, c.text);
        if (std::string_view(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.file << "\n" << Joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.file << " " << c.text;
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

} // namespace
