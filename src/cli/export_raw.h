// The raw export (`kestrova export --raw`): one CSV row or JSON object per file with the
// file name, every field of the record, the units and what View Results shows for it.
#pragma once

#include "assessments/prepare_results.h"
#include "core/results_record_bytes.h"
#include "core/subject_data.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrova {

// One results file loaded for export: the record as the program has it right after
// start-up and a retrieve of the file (New User values, then the file's last record),
// and what the results view shows for it.
struct ExportRecord {
    std::string file; // the name as given
    TSubjectData subject;
    PreparedResults results;
};

// The file's record, or the reason it does not load or cannot be a results file.
struct ExportLoad {
    std::optional<ExportRecord> record;
    std::string reason; // when there is no record: "no such file", ...
};
ExportLoad LoadForExport(const std::string& path);
// The same from a record's bytes.
ExportRecord RecordForExport(std::string file, const ResultsRecordBytes& bytes);

// A value of a column: nothing (null in JSON, empty in CSV), a number, an integer or a
// UTF-8 text. A number that is not finite counts as nothing.
using ExportValue = std::variant<std::monostate, double, std::int64_t, std::string>;

// A number may be null; texts and integers never are.
enum class ExportType : std::uint8_t { Text, Number, Integer };

struct ExportColumn {
    std::string name; // snake_case, stable
    ExportType type;
    std::function<ExportValue(const ExportRecord&)> value;
};

// "file", the record's fields in file order under their names in snake_case, "units"
// and the unit words, then the values the results view shows, named "view_...".
const std::vector<ExportColumn>& ExportColumns();

// A record's field name in snake_case: "CircRightUpperArmText" -> "circ_right_upper_arm_text".
std::string SnakeCase(std::string_view name);

// One CSV field (RFC 4180): quoted when it holds a comma, a quote, CR or LF, quotes
// doubled, a text that a spreadsheet would take as a formula after an apostrophe (unless
// sanitize is off); a number in its shortest exact form; nothing is empty.
std::string CsvField(const ExportValue& value, bool sanitize = true);
nlohmann::ordered_json JsonValue(const ExportValue& value);

// The header row and one row per record, each line ending in CR LF.
std::string ExportCsv(std::span<const ExportRecord> records);
// An array of one object per record, the keys in column order.
nlohmann::ordered_json ExportJson(std::span<const ExportRecord> records);

// The help file's topic on the command (beyond the contexts the screens use).
inline constexpr std::uint16_t kExportHelpTopic = 1100;

} // namespace kestrova
