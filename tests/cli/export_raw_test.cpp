// Export: each field of a results file written byte by byte from the file layout comes back
// under its name with its value, in CSV and JSON; the units and the values View Results
// shows, for a metric and an English file; files that do not load; the command's options.
#include "cli/command_line.h"
#include "cli/export.h"
#include "support/csv_reader.h"
#include "support/history_files.h"

#include "core/commands.h"
#include "tv/help_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kestrova {
namespace {

// `kestrova export ARGS...` through the one parser and dispatcher.
int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The command is handed an empty input stream, so if it ever read standard input in a test it
    // would meet end of file at once rather than wait on a terminal.
    std::istringstream in;
    return cli::RunCommand(cli::ExportCommand(), args, in, out, err);
}

namespace fs = std::filesystem;
using support::ReadCsv;

// How a field's bytes are laid out: a length byte and then characters, a 6-byte real, a 16-bit
// word with its low byte first, or a single byte.
enum class Kind { Text, Real, Word, Byte };

// One row of the layout table. A text takes size + 1 bytes because of its length byte:
// male_waist_text at 0 with size 6 fills bytes 0 to 6, so the next field starts at 7. An offset or
// size changed here moves what RecordWriter writes and what the tests expect.
struct FileField {
    const char* name; // the export's column
    std::size_t offset;
    Kind kind;
    std::size_t size; // a text's maximum length, else bytes
};

// The results file layout, field by field, with the names the export gives the fields.
constexpr FileField kFileFields[] = {
    {"male_waist_text", 0, Kind::Text, 6},
    {"male_lean_weight", 7, Kind::Real, 6},
    {"male_body_fat_percent", 13, Kind::Real, 6},
    {"male_waist", 19, Kind::Real, 6},
    {"female_thigh_text", 25, Kind::Text, 6},
    {"female_forearm_text", 32, Kind::Text, 6},
    {"female_abdomen_text", 39, Kind::Text, 6},
    {"female_lean_weight", 46, Kind::Real, 6},
    {"female_body_fat_percent", 52, Kind::Real, 6},
    {"female_thigh", 58, Kind::Real, 6},
    {"female_forearm", 64, Kind::Real, 6},
    {"female_abdomen", 70, Kind::Real, 6},
    {"female_constant_a", 76, Kind::Real, 6},
    {"female_constant_b", 82, Kind::Real, 6},
    {"female_constant_c", 88, Kind::Real, 6},
    {"female_constant_d", 94, Kind::Real, 6},
    {"female_fat_weight", 100, Kind::Real, 6},
    {"female_activity_choice", 106, Kind::Word, 2},
    {"step_test_pulse_text", 108, Kind::Text, 5},
    {"step_test_pulse", 114, Kind::Real, 6},
    {"walk_run_text", 120, Kind::Text, 5},
    {"walk_run_distance", 126, Kind::Real, 6},
    {"user_name", 132, Kind::Text, 20},
    {"age_text", 153, Kind::Text, 3},
    {"height_text", 157, Kind::Text, 3},
    {"date_text", 161, Kind::Text, 10},
    {"heart_rate_text", 172, Kind::Text, 3},
    {"body_weight_text", 176, Kind::Text, 3},
    {"sex_choice", 180, Kind::Word, 2},
    {"units_choice", 182, Kind::Word, 2},
    {"body_weight", 184, Kind::Real, 6},
    {"age", 190, Kind::Real, 6},
    {"heart_rate", 196, Kind::Real, 6},
    {"height", 202, Kind::Real, 6},
    {"push_up_text", 208, Kind::Text, 5},
    {"sit_up_text", 214, Kind::Text, 5},
    {"push_up_count", 220, Kind::Real, 6},
    {"sit_up_count", 226, Kind::Real, 6},
    {"sit_reach_text", 232, Kind::Text, 5},
    {"sit_reach_value", 238, Kind::Real, 6},
    {"shoulder_left_choice", 244, Kind::Word, 2},
    {"shoulder_right_choice", 246, Kind::Word, 2},
    {"circ_neck_text", 248, Kind::Text, 6},
    {"circ_right_upper_arm_text", 255, Kind::Text, 6},
    {"circ_left_upper_arm_text", 262, Kind::Text, 6},
    {"circ_chest_text", 269, Kind::Text, 6},
    {"circ_waist_text", 276, Kind::Text, 6},
    {"circ_hips_text", 283, Kind::Text, 6},
    {"circ_right_thigh_text", 290, Kind::Text, 6},
    {"circ_left_thigh_text", 297, Kind::Text, 6},
    {"circ_right_calf_text", 304, Kind::Text, 6},
    {"circ_left_calf_text", 311, Kind::Text, 6},
    {"circ_right_forearm_text", 318, Kind::Text, 6},
    {"circ_left_forearm_text", 325, Kind::Text, 6},
    {"skinfold_abdomen_text", 332, Kind::Text, 4},
    {"skinfold_thigh_text", 337, Kind::Text, 4},
    {"skinfold_triceps_text", 342, Kind::Text, 4},
    {"skinfold_suprailiac_text", 347, Kind::Text, 4},
    {"skinfold_abdomen", 352, Kind::Real, 6},
    {"skinfold_thigh", 358, Kind::Real, 6},
    {"skinfold_triceps", 364, Kind::Real, 6},
    {"skinfold_suprailiac", 370, Kind::Real, 6},
    {"skinfold_body_fat_percent", 376, Kind::Real, 6},
    {"skinfold_lean_weight", 382, Kind::Real, 6},
    {"exercise_heart_rate_text", 388, Kind::Text, 6},
    {"ideal_body_weight", 395, Kind::Real, 6},
    {"body_fat_percent_text", 401, Kind::Text, 6},
    {"lean_body_weight_text", 408, Kind::Text, 6},
    {"ideal_body_weight_text", 415, Kind::Text, 6},
    {"shoulder_test_done", 422, Kind::Byte, 1},
    {"step_test_done", 423, Kind::Byte, 1},
    {"user_info_complete", 424, Kind::Byte, 1},
    {"step_test_result_text", 425, Kind::Text, 4},
    {"metric", 430, Kind::Byte, 1},
    {"bmi_value", 431, Kind::Real, 6},
    {"bmi_text", 437, Kind::Text, 5},
    {"waist_hip_ratio_value", 443, Kind::Real, 6},
    {"waist_hip_ratio_text", 449, Kind::Text, 5},
    {"vo2_time_text", 455, Kind::Text, 8},
    {"vo2_distance_text", 464, Kind::Text, 8},
    {"vo2_absolute_text", 473, Kind::Text, 8},
    {"vo2_relative_text", 482, Kind::Text, 8},
    {"one_rm_reps_text", 491, Kind::Text, 2},
    {"one_rm_weight_text", 494, Kind::Text, 7},
    {"one_rm_exercise_name", 502, Kind::Text, 20},
    {"one_rm_result_text", 523, Kind::Text, 7},
    {"jump_highest_text", 531, Kind::Text, 8},
    {"jump_base_height_text", 540, Kind::Text, 8},
    {"power_index_text", 549, Kind::Text, 8},
    {"vertical_jump_text", 558, Kind::Text, 8},
    {"ideal_body_fat_text", 567, Kind::Text, 5},
};

// A results record written by offset, with a 6-byte real encoder of its own (exact for
// values with at most 40 significant bits).
class RecordWriter {
public:
    // Writes the length byte and the characters and leaves the rest of the field as it was. The
    // size check only records a failure and the copy still runs, so a text longer than n would
    // spill into the next field.
    RecordWriter& Text(std::size_t offset, std::size_t n, std::string_view text) {
        EXPECT_LE(text.size(), n);
        bytes_[offset] = static_cast<std::uint8_t>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes_[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
        return *this;
    }
    // Encodes a real as a biased exponent byte, then a 39-bit fraction with its low byte first,
    // the sign being the top bit of the last byte. For 70, frexp gives 0.546875 and exponent 7;
    // the first byte is 135, the fraction is 0.09375 scaled by 2^39, and the six bytes are 87 00
    // 00 00 00 0C in hex.
    RecordWriter& Real(std::size_t offset, double value) {
        for (std::size_t i = 0; i < 6; ++i)
            bytes_[offset + i] = 0;
        // Zero is six zero bytes. It has to leave here: frexp gives mantissa 0 for it, so the
        // fraction below would be negative, and converting that to an unsigned integer is
        // undefined.
        if (value == 0) return *this;
        int exponent = 0;
        const double mantissa = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
        // The bias of 128 has to leave a value from 1 to 255, since the cast would drop anything
        // above a byte. 1.0 has exponent 1 and is stored as 129; 1/1024 has exponent -9 and is
        // stored as 119.
        bytes_[offset] = static_cast<std::uint8_t>(exponent + 128);
        // Doubling brings the mantissa into [1, 2) and subtracting 1 drops the leading bit, which
        // is implied and not stored. The cast cuts off whatever lies beyond 39 fraction bits.
        const auto fraction = static_cast<std::uint64_t>(std::ldexp(mantissa * 2 - 1, 39));
        for (std::size_t i = 0; i < 5; ++i)
            bytes_[offset + 1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
        // The fraction is below 2^39, so the top bit of the last byte is still clear and can take
        // the sign. -2 ends in 80 hex where 2 ends in 00.
        if (value < 0) bytes_[offset + 5] |= 0x80;
        return *this;
    }
    // Low byte first, whatever the byte order of the machine running the test: 258 is stored as 02
    // 01.
    RecordWriter& Word(std::size_t offset, std::uint16_t value) {
        bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
        return *this;
    }
    RecordWriter& Byte(std::size_t offset, std::uint8_t value) {
        bytes_[offset] = value;
        return *this;
    }
    // By the export's name of the field.
    RecordWriter& Set(std::string_view name, std::string_view text) {
        // This overload writes a text whatever the field's kind is, so the name must be that of a
        // text field. String literals land here because they do not convert to double.
        const FileField& f = Field(name);
        return Text(f.offset, f.size, text);
    }
    // The table's kind picks the encoding, and the number is narrowed to fit a word or a byte. A
    // text field must not be named here: it would fall through to Byte and have its length byte
    // overwritten.
    RecordWriter& Set(std::string_view name, double value) {
        const FileField& f = Field(name);
        if (f.kind == Kind::Real) return Real(f.offset, value);
        if (f.kind == Kind::Word) return Word(f.offset, static_cast<std::uint16_t>(value));
        return Byte(f.offset, static_cast<std::uint8_t>(value));
    }
    // 573 is the size of one record: the last field starts at 567 and takes a length byte and 5
    // characters.
    const std::array<std::uint8_t, 573>& bytes() const { return bytes_; }

    // A linear search by name. An unknown name fails the test, but a reference must still be
    // returned, so the first field stands in and a Set that follows writes there.
    static const FileField& Field(std::string_view name) {
        for (const FileField& f : kFileFields)
            if (f.name == name) return f;
        ADD_FAILURE() << "no field " << name;
        return kFileFields[0];
    }

private:
    // Starts as all zeros, so a field that a test never sets reads as an empty text, 0, choice 0
    // or a clear flag. Tests that set only a few fields depend on this.
    std::array<std::uint8_t, 573> bytes_{};
};

// GoogleTest builds a new fixture object for each TEST_F, so every test has a dir_ of its own and
// builds its file paths from it.
class ExportTest : public ::testing::Test {
protected:
    // The string is built from a pair of iterators, so the zero bytes that fill much of a record
    // are kept; building it from a character pointer would stop at the first one.
    std::string Write(const std::string& name, const RecordWriter& record) {
        return WriteBytes(name, std::string(record.bytes().begin(), record.bytes().end()));
    }
    // Binary mode keeps a 0x0A byte inside a record from being turned into two bytes on Windows.
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the path is returned.
    std::string WriteBytes(const std::string& name, const std::string& bytes) {
        std::string path = (dir_.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // For files that are meant to load. GoogleTest's ASSERT macros need a function returning void,
    // so a refusal is recorded with its reason and an empty record goes back, which keeps the
    // caller from dereferencing an empty optional.
    ExportRecord Load(const std::string& path) {
        ExportLoad load = LoadForExport(path);
        EXPECT_TRUE(load.record) << load.reason;
        return load.record ? std::move(*load.record) : ExportRecord{};
    }

    support::TempDir dir_{"export"};
};

// The reference points into the list that ExportColumns() hands out, so that list has to outlive
// the call. An unknown name fails the test and yields the first column.
const ExportColumn& Column(std::string_view name) {
    for (const ExportColumn& column : ExportColumns())
        if (column.name == name) return column;
    ADD_FAILURE() << "no column " << name;
    return ExportColumns().front();
}

// Runs the column's own accessor on the record, so a test sees the typed value before any CSV or
// JSON formatting touches it.
ExportValue ValueOf(const ExportRecord& record, std::string_view name) {
    return Column(name).value(record);
}

// A value of another type fails with the column's name and gives an empty string, where std::get
// would throw and end the test.
std::string TextOf(const ExportRecord& record, std::string_view name) {
    const ExportValue value = ValueOf(record, name);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    ADD_FAILURE() << name << " is not a text";
    return {};
}

// Every field filled with a value of its own: texts of letters and digits (one name with
// PC characters, one exercise with a comma and quotes), distinct numbers, words and flags.
struct Filled {
    // The record to write and, by column name, the value each field should come back as. Whoever
    // changes a field in writer must change its entry in expected as well.
    RecordWriter writer;
    std::map<std::string, ExportValue> expected;
};

// Each value is derived from the field's position, counted from 1, so two fields exchanged by a
// wrong offset or name tend to show up as a mismatch.
Filled EveryFieldFilled() {
    Filled f;
    std::int64_t index = 0;
    for (const FileField& field : kFileFields) {
        ++index;
        switch (field.kind) {
        case Kind::Text: {
            // A letter and the position: field 1 gets "B1" and field 27 gets "B27". The cut to the
            // field's size matters for one_rm_reps_text, field 83, where "F83" becomes "F8" to fit
            // 2 characters.
            std::string text =
                std::string(1, static_cast<char>('A' + index % 26)) + std::to_string(index);
            text = text.substr(0, field.size);
            f.writer.Text(field.offset, field.size, text);
            f.expected[field.name] = text;
            break;
        }
        case Kind::Real: {
            // Field 2 gets 6.5, field 3 gets 9.75 and field 10 gets -30.5. Quarters are exact in
            // binary, so the tests can compare with == after the trip through the 6-byte real, and
            // every fifth position covers the sign bit.
            const double value =
                (index % 5 == 0 ? -1 : 1) * (double(index) * 3 + 0.25 * double(index % 4));
            f.writer.Real(field.offset, value);
            f.expected[field.name] = value;
            break;
        }
        // Even positions get 1 and odd ones 0. The two shoulder choices are fields 41 and 42, so
        // they differ and a swap of left and right is noticed.
        case Kind::Word: {
            // A choice Save can write: 0 or 1 (the shoulders' 0 to 2 as well).
            const auto value = static_cast<std::uint16_t>(1 - index % 2);
            f.writer.Word(field.offset, value);
            f.expected[field.name] = std::int64_t{value};
            break;
        }
        // Flags stay at 0 or 1, which matters for metric: the loader refuses a file with another
        // value there. It is field 74 and so gets 0.
        case Kind::Byte:
            f.writer.Byte(field.offset, static_cast<std::uint8_t>(index % 2));
            f.expected[field.name] = std::int64_t{index % 2};
            break;
        }
    }
    // "Zoë Muñoz" in the PC character set.
    f.writer.Set("user_name", "Zo\x89 Mu\xA4oz");
    // The loop has already stored a generated text for this field, so the entry must be replaced.
    // The 9 bytes in the file become 11 in UTF-8, where the two accented letters take two bytes
    // each.
    f.expected["user_name"] = std::string("Zo\u00EB Mu\u00F1oz");
    // The comma and the quotes make the CSV writer quote this field and double its quotes, so the
    // round trip covers escaping too.
    f.writer.Set("one_rm_exercise_name", "Press, \"incline\"");
    f.expected["one_rm_exercise_name"] = std::string("Press, \"incline\"");
    f.writer.Set("height", 1.0 / 1024); // small and exact
    f.expected["height"] = 1.0 / 1024;
    return f;
}

TEST(ExportColumns, TheRecordsFieldsInFileOrderBetweenTheFileAndTheUnits) {
    const std::vector<ExportColumn>& columns = ExportColumns();
    // 1 column for the file, 91 for the fields, 4 for the units and 22 for the view's values, 118
    // in all. A new column needs its count changed here. The assertion stops the test before the
    // loop could index past the end.
    ASSERT_EQ(columns.size(), 1 + std::size(kFileFields) + 4 + 22);
    EXPECT_EQ(columns[0].name, "file");
    for (std::size_t i = 0; i < std::size(kFileFields); ++i) {
        const FileField& field = kFileFields[i];
        const ExportColumn& column = columns[1 + i];
        EXPECT_EQ(column.name, field.name);
        // Words and bytes both export as integers; the difference in width is not visible in the
        // export.
        const ExportType type = field.kind == Kind::Text   ? ExportType::Text
                                : field.kind == Kind::Real ? ExportType::Number
                                                           : ExportType::Integer;
        EXPECT_EQ(column.type, type) << field.name;
    }
    EXPECT_EQ(columns[1 + std::size(kFileFields)].name, "units");
    std::map<std::string, int> seen;
    // Names must be unique, because they become JSON keys, and made of lower-case letters, digits
    // and underscores, so the CSV header never needs quoting.
    for (const ExportColumn& column : columns) {
        EXPECT_EQ(++seen[column.name], 1) << column.name;
        for (char c : column.name)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
                << column.name;
    }
}

// A capital letter starts a new word but a digit does not: "Vo2TimeText" gives "vo2_time_text",
// with no underscore before the 2.
TEST(ExportColumns, SnakeCaseOfTheRecordsNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"CircRightUpperArmText", "circ_right_upper_arm_text"},
        {"Vo2TimeText", "vo2_time_text"},
        {"OneRmRepsText", "one_rm_reps_text"},
        {"FemaleConstantA", "female_constant_a"},
        {"BmiValue", "bmi_value"},
        {"Metric", "metric"},
    };
    for (const auto& [name, snake] : cases)
        EXPECT_EQ(SnakeCase(name), snake);
}

TEST_F(ExportTest, EveryFieldComesBackUnderItsNameWithItsValue) {
    const Filled filled = EveryFieldFilled();
    const ExportRecord record = Load(Write("all.KV4", filled.writer));
    // Variant equality compares the type held as well as the value, so a flag exported as the
    // double 1.0 would not match the integer 1.
    for (const FileField& field : kFileFields)
        EXPECT_EQ(ValueOf(record, field.name), filled.expected.at(field.name)) << field.name;

    // The same in JSON: texts as strings, numbers as numbers, words and flags as integers.
    const std::vector<ExportRecord> records{record};
    const nlohmann::ordered_json json = ExportJson(records);
    ASSERT_EQ(json.size(), 1u);
    const auto& object = json[0];
    // ExportJson gives exactly one key per column. The file_bytes key that the command's own
    // output carries is not added at this level.
    EXPECT_EQ(object.size(), ExportColumns().size());
    EXPECT_EQ(object.at("file"), record.file);
    for (const FileField& field : kFileFields) {
        const ExportValue& want = filled.expected.at(field.name);
        const auto& got = object.at(field.name);
        if (const auto* text = std::get_if<std::string>(&want)) {
            EXPECT_EQ(got, *text) << field.name;
        }
        if (const auto* number = std::get_if<double>(&want)) {
            // A whole number such as 12 must still be a JSON float, so that a column keeps one
            // type from record to record.
            EXPECT_TRUE(got.is_number_float()) << field.name;
            EXPECT_EQ(got.get<double>(), *number) << field.name;
        }
        if (const auto* integer = std::get_if<std::int64_t>(&want)) {
            EXPECT_TRUE(got.is_number_integer()) << field.name;
            EXPECT_EQ(got.get<std::int64_t>(), *integer) << field.name;
        }
    }

    // And in CSV, read back by a reader of its own.
    const auto rows = ReadCsv(ExportCsv(records));
    // These size checks are assertions because the loop below indexes both rows without further
    // tests.
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), ExportColumns().size());
    ASSERT_EQ(rows[1].size(), ExportColumns().size());
    for (std::size_t i = 0; i < std::size(kFileFields); ++i) {
        const FileField& field = kFileFields[i];
        EXPECT_EQ(rows[0][1 + i], field.name);
        const std::string& got = rows[1][1 + i];
        const ExportValue& want = filled.expected.at(field.name);
        if (const auto* text = std::get_if<std::string>(&want)) {
            EXPECT_EQ(got, *text) << field.name;
        }
        if (const auto* number = std::get_if<double>(&want)) {
            // Exact equality holds only if the CSV prints enough digits for std::stod to give back
            // the same double.
            EXPECT_EQ(std::stod(got), *number) << field.name;
        }
        if (const auto* integer = std::get_if<std::int64_t>(&want)) {
            EXPECT_EQ(got, std::to_string(*integer)) << field.name;
        }
    }
    EXPECT_EQ(rows[1][0], record.file);
}

// The file is 573 + 573 + 3 bytes. The loader has to count whole records from the start and ignore
// the tail: taking the last 573 bytes would begin 3 bytes into the second record and misread every
// field.
TEST_F(ExportTest, AFileOfSeveralRecordsExportsTheLastAsRetrieveKeepsIt) {
    RecordWriter first;
    first.Set("user_name", "First");
    RecordWriter second;
    second.Set("user_name", "Second");
    const std::string bytes = std::string(first.bytes().begin(), first.bytes().end()) +
                              std::string(second.bytes().begin(), second.bytes().end()) + "xyz";
    EXPECT_EQ(TextOf(Load(WriteBytes("two.KV4", bytes)), "user_name"), "Second");
}

// A subject tested in the given units, with what View Results shows for it.
RecordWriter Session(std::uint8_t metric) {
    // Several stored texts are stale or unusable on purpose of the comparison: the step test
    // result is "N/A" beside a pulse of 104, and the heart rate text is "000" though age and heart
    // rate are set. The view's columns must show values worked out from the other fields while the
    // plain columns repeat what is stored.
    RecordWriter r;
    r.Set("user_name", "Dana Whitfield").Set("date_text", "03-07-2026");
    r.Set("metric", metric).Set("units_choice", metric == 1 ? 0 : 1);
    r.Set("age", 40).Set("heart_rate", 70).Set("age_text", "40").Set("heart_rate_text", "70");
    // Weight and height are in the units of the flag, and any flag but 1 gets the English figures.
    // Flag 7 therefore pairs 150 and 69 with the metric formula in the test below.
    if (metric == 1)
        r.Set("body_weight", 70).Set("height", 175);
    else
        r.Set("body_weight", 150).Set("height", 69);
    r.Set("circ_waist_text", "32").Set("circ_hips_text", "38");
    r.Set("step_test_done", 1).Set("step_test_pulse", 104).Set("step_test_result_text", "N/A");
    r.Set("shoulder_test_done", 1).Set("shoulder_right_choice", 1).Set("shoulder_left_choice", 2);
    r.Set("push_up_text", "35").Set("walk_run_text", "1.75").Set("sit_reach_text", "17");
    r.Set("vo2_absolute_text", "45.12").Set("vo2_relative_text", "x");
    r.Set("one_rm_result_text", "ERROR").Set("one_rm_exercise_name", "Exercise Name");
    r.Set("vertical_jump_text", "20.00").Set("power_index_text", "");
    r.Set("exercise_heart_rate_text", "000").Set("bmi_text", "N/A");
    return r;
}

TEST_F(ExportTest, MetricAndEnglishFilesWithTheirUnitsAndTheViewsValues) {
    // The expected unit names, the view's BMI text and the BMI itself for one value of the metric
    // flag.
    struct Case {
        std::uint8_t metric;
        const char *units, *weight, *length, *distance, *word, *bmiText;
        double bmi;
    };
    // 70 / 1.75² is 22.857, shown as "22.86". In English units 150 * 0.4536 is 68.04 and 69 inches
    // are 1.7526 m, which gives 22.15. For flag 7 the result is 315.06, and the five characters of
    // the text leave "315.0".
    const Case cases[] = {
        {1, "metric", "kilograms", "centimeters", "kilometers", "Metric", "22.86",
         70 / (1.75 * 1.75)},
        {0, "english", "pounds", "inches", "miles", "English", "22.15",
         150 * 0.4536 / (69 * 2.54 / 100 * (69 * 2.54 / 100))},
        // A damaged flag: English units, the metric BMI formula (every flag but 0).
        {7, "english", "pounds", "inches", "miles", "English", "315.0", 150 / (0.69 * 0.69)},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(int(c.metric));
        // A flag Save never writes: the file is refused, its bytes still read as English.
        const std::string path = Write("s.KV4", Session(c.metric));
        if (c.metric > 1) {
            EXPECT_EQ(LoadForExport(path).reason, "not a results file (Metric is 7, not 0 or 1)");
        }
        // RecordForExport builds the record straight from the bytes and so gets past the loader's
        // check of the flag, which is the only way to see how a refused value is read.
        const ExportRecord r =
            c.metric > 1 ? RecordForExport(path, Session(c.metric).bytes()) : Load(path);
        EXPECT_EQ(TextOf(r, "units"), c.units);
        EXPECT_EQ(TextOf(r, "weight_unit"), c.weight);
        EXPECT_EQ(TextOf(r, "length_unit"), c.length);
        EXPECT_EQ(TextOf(r, "distance_unit"), c.distance);
        EXPECT_EQ(TextOf(r, "view_units_display"), c.word);
        EXPECT_EQ(TextOf(r, "view_bmi_text"), c.bmiText);
        const ExportValue bmi = ValueOf(r, "view_bmi");
        // An assertion, because std::get on the next line throws when the column holds no number.
        ASSERT_TRUE(std::holds_alternative<double>(bmi));
        EXPECT_NEAR(std::get<double>(bmi), c.bmi, 1e-9);
        // The record keeps what the file holds; the view's values sit beside it.
        EXPECT_EQ(TextOf(r, "bmi_text"), "N/A");
        // Wrapped as a double so that the types match too; the field was never set and reads as 0.
        EXPECT_EQ(ValueOf(r, "bmi_value"), ExportValue(0.0));

        // 32 / 38 is 0.842; the text is padded on the left to five characters, hence the leading
        // space.
        EXPECT_EQ(TextOf(r, "view_waist_hip_ratio_text"), " 0.84");
        EXPECT_NEAR(std::get<double>(ValueOf(r, "view_waist_hip_ratio")), 32.0 / 38, 1e-12);
        EXPECT_EQ(ValueOf(r, "view_training_heart_rate"), ExportValue(141.5));
        EXPECT_EQ(TextOf(r, "view_exercise_heart_rate_text"), "141.50");
        EXPECT_EQ(TextOf(r, "exercise_heart_rate_text"), "000");
        EXPECT_EQ(TextOf(r, "view_step_test_result_text"), "104.0");
        EXPECT_EQ(TextOf(r, "view_step_test_display"), "104.0");
        EXPECT_EQ(TextOf(r, "view_shoulder_right_text"), "Fair");
        EXPECT_EQ(TextOf(r, "view_shoulder_left_text"), "Poor");
        EXPECT_EQ(TextOf(r, "view_shoulders_display"), "Right Shoulder: Fair, Left Shoulder: Poor");
        EXPECT_EQ(TextOf(r, "view_vo2_absolute_text"), "45.12");
        // "x" is stored but is not a number, so the view shows "N/A". The empty power index, the
        // "ERROR" result and the "Exercise Name" placeholder below are treated the same way.
        EXPECT_EQ(TextOf(r, "view_vo2_relative_text"), "N/A");
        EXPECT_EQ(TextOf(r, "vo2_relative_text"), "x");
        EXPECT_EQ(TextOf(r, "view_vertical_jump_text"), "20.00");
        EXPECT_EQ(TextOf(r, "view_power_index_text"), "N/A");
        EXPECT_EQ(TextOf(r, "view_one_rm_result_text"), "N/A");
        EXPECT_EQ(TextOf(r, "view_one_rm_exercise_name"), "N/A");
        EXPECT_EQ(TextOf(r, "view_push_up_display"), "35");
        EXPECT_EQ(TextOf(r, "view_walk_run_display"), "1.75");
        EXPECT_EQ(TextOf(r, "view_sit_reach_display"), "17");
    }
}

TEST_F(ExportTest, WhatTheViewCannotComputeIsNullInJsonAndEmptyInCsv) {
    // Right after New User: no bodyweight, no circumferences, age 0.
    RecordWriter r;
    // All other fields stay zero, so the BMI would divide by a zero height and the ratio by zero
    // hips.
    r.Set("circ_waist_text", "00.00")
        .Set("circ_hips_text", "00.00")
        .Set("exercise_heart_rate_text", "000");
    const std::vector<ExportRecord> records{Load(Write("new.KV4", r))};
    const nlohmann::ordered_json json = ExportJson(records);
    const auto& object = json.at(0);
    EXPECT_TRUE(object.at("view_bmi").is_null());
    EXPECT_EQ(object.at("view_bmi_text"), "N/A");
    EXPECT_TRUE(object.at("view_waist_hip_ratio").is_null());
    EXPECT_EQ(object.at("view_waist_hip_ratio_text"), "N/A");
    EXPECT_TRUE(object.at("view_training_heart_rate").is_null());
    // Unlike the other texts, this one keeps the stored "000" when the rate cannot be worked out,
    // instead of turning into "N/A".
    EXPECT_EQ(object.at("view_exercise_heart_rate_text"), "000");
    EXPECT_EQ(object.at("view_shoulders_display"), "Right Shoulder: N/A, Left Shoulder: N/A");

    const auto rows = ReadCsv(ExportCsv(records));
    ASSERT_EQ(rows.size(), 2u);
    // Cells are looked up by header name, so the checks do not depend on where the columns stand.
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < rows[0].size(); ++i)
        row[rows[0][i]] = rows[1][i];
    EXPECT_EQ(row.at("view_bmi"), "");
    EXPECT_EQ(row.at("view_waist_hip_ratio"), "");
    EXPECT_EQ(row.at("view_training_heart_rate"), "");
    EXPECT_EQ(row.at("view_bmi_text"), "N/A");
}

TEST(ExportValues, CsvFieldsAndJsonValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        ExportValue value;
        const char* csv;
    };
    // Only a comma, a quote, a line feed or a carriage return brings quoting, and inner quotes are
    // doubled; surrounding spaces are left alone. Numbers use the shortest digits that read back
    // exactly, so -2.0 is "-2". No value, NaN and both infinities give an empty cell.
    const Case cases[] = {
        {std::string("plain"), "plain"},
        {std::string(""), ""},
        {std::string("a,b"), "\"a,b\""},
        {std::string("say \"hi\""), "\"say \"\"hi\"\"\""},
        {std::string("line\nbreak"), "\"line\nbreak\""},
        {std::string("cr\rhere"), "\"cr\rhere\""},
        {std::string(" spaced "), " spaced "},
        {0.1, "0.1"},
        {-2.0, "-2"},
        {1.0 / 3, "0.3333333333333333"},
        {2.938735877055719e-39, "2.938735877055719e-39"},
        {std::int64_t{65535}, "65535"},
        {std::monostate{}, ""},
        {nan, ""},
        {inf, ""},
        {-inf, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.value), c.csv) << c.csv;

    // JSON has no notation for NaN or infinity, so both become null, just like a value that is
    // absent.
    EXPECT_TRUE(JsonValue(nan).is_null());
    EXPECT_TRUE(JsonValue(inf).is_null());
    EXPECT_TRUE(JsonValue(std::monostate{}).is_null());
    EXPECT_EQ(JsonValue(0.1).dump(), "0.1");
    EXPECT_EQ(JsonValue(std::int64_t{7}).dump(), "7");
    EXPECT_EQ(JsonValue(std::string("a\"b")).dump(), "\"a\\\"b\"");
}

TEST_F(ExportTest, CsvHasAHeaderRowAndCrLfLineEnds) {
    // With no records the CSV is still a header row and the JSON is an empty array rather than
    // null.
    const std::vector<ExportRecord> none;
    const std::string header = ExportCsv(none);
    EXPECT_TRUE(header.starts_with("file,male_waist_text,male_lean_weight,"));
    EXPECT_TRUE(header.ends_with(",view_units_display\r\n"));
    // The first line feed is also the last character, so the output is exactly one line.
    EXPECT_EQ(header.find('\n'), header.size() - 1);
    EXPECT_EQ(ExportJson(none).dump(), "[]");

    // A file name that needs quoting.
    const std::string path = Write("a, \"b\".KV4", Session(0));
    const std::vector<ExportRecord> records{Load(path)};
    const auto rows = ReadCsv(ExportCsv(records));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], path);
}

TEST_F(ExportTest, FilesThatDoNotLoadAreNamedAndTheOthersStillExported) {
    const std::string good = Write("good.KV4", Session(1));
    const std::string other = Write("other.KV4", Session(0));
    const std::string shortFile = WriteBytes("short.KV4", std::string(100, '\0'));
    const std::string empty = WriteBytes("empty.KV4", "");
    const std::string missing = (dir_.path() / "missing.KV4").string();

    std::ostringstream out, err;
    // The bad files stand between and after the good ones, so the run has to carry on past each
    // failure. Errors come out in argument order, and one bad file is enough for exit code 1.
    const int code = RunExportCommand(
        {"--raw", "--format", "csv", good, shortFile, missing, other, empty}, out, err);
    EXPECT_EQ(code, 1);
    const std::string expectedErr =
        "kestrova: " + shortFile + ": not a results file (shorter than one record of 573 bytes)\n" +
        "kestrova: " + missing + ": no such file\n" + "kestrova: " + empty +
        ": not a results file (shorter than one record of 573 bytes)\n";
    EXPECT_EQ(err.str(), expectedErr);
    const auto rows = ReadCsv(out.str());
    // The header and the two good files; a refused file leaves no blank row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], good);
    EXPECT_EQ(rows[2][0], other);

    // Nothing wrong: exit code 0, nothing on standard error.
    std::ostringstream out2, err2;
    EXPECT_EQ(RunExportCommand({"--raw", good}, out2, err2), 0);
    EXPECT_EQ(err2.str(), "");
    // With no --format the command writes CSV, byte for byte what ExportCsv gives.
    EXPECT_EQ(out2.str(), ExportCsv(std::vector<ExportRecord>{Load(good)}));
}

TEST_F(ExportTest, FormatAndOutputOptions) {
    const std::string good = Write("good.KV4", Session(1));
    const std::vector<ExportRecord> records{Load(good)};
    const nlohmann::ordered_json json = ExportJson(records);
    // The value may follow a space or an equals sign, its case does not matter, and options may
    // come after the file name.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--raw", "--format", "json", good},
          {"--raw", "--format=json", good},
          {good, "-f", "JSON", "--raw"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunExportCommand(args, out, err), 0);
        auto written = nlohmann::ordered_json::parse(out.str());
        // A name in UTF-8 needs no bytes beside it.
        ASSERT_EQ(written.size(), 1u);
        EXPECT_TRUE(written[0].at("file_bytes").is_null());
        // ExportJson does not produce this key, so it has to go before the comparison. Objects of
        // ordered_json compare in order, so the next check covers the order of the columns as
        // well.
        written[0].erase("file_bytes");
        EXPECT_EQ(written, json);
    }

    const std::string target = (dir_.path() / "out.csv").string();
    // The target already has contents, so output that was appended to the old file would fail the
    // comparison.
    std::ofstream(target) << "old contents";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--raw", "--output", target, good},
          {"--raw", "--output=" + target, "--", good}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunExportCommand(args, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), "");
        // Read in binary mode so that the CR LF line ends are compared as written.
        std::ifstream in(target, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(written, ExportCsv(records));
    }

    // An output that cannot be written: named, exit code 1.
    std::ostringstream out, err;
    // The parent directory does not exist. The input file is good, so exit code 1 here comes from
    // the output alone.
    const std::string nowhere = (dir_.path() / "no-such-dir" / "out.csv").string();
    EXPECT_EQ(RunExportCommand({"--output", nowhere, good}, out, err), 1);
    EXPECT_EQ(err.str(), "kestrova: " + nowhere + ": cannot be written: no such directory\n");
}

TEST(ExportCommand, UsageErrorsAreOneLineAndExitCodeTwo) {
    // No arguments, unknown options, a missing value, an unsupported or empty value, and last a
    // valid option with no file to export.
    const std::vector<std::vector<std::string>> cases = {
        {},           {"--bogus", "a.KV4"},         {"-x", "a.KV4"},
        {"--format"}, {"--format", "xml", "a.KV4"}, {"--format=", "a.KV4"},
        {"--output"}, {"--output=", "a.KV4"},       {"--format", "csv"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunExportCommand(args, out, err), 2) << ::testing::PrintToString(args);
        const std::string line = err.str();
        // One line feed in all: the message and the usage share a line, which keeps the error to a
        // single line in a terminal or a log.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find("; usage: kestrova export [-f csv|json] [-o FILE]"), std::string::npos)
            << line;
        EXPECT_EQ(out.str(), "");
    }
}

TEST(ExportCommand, HelpGoesToStandardOutput) {
    // Help is a success even though no file is named, so it must be handled before the check for
    // missing files.
    for (const char* option : {"-h", "--help"}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunExportCommand({option}, out, err), 0);
        EXPECT_TRUE(out.str().starts_with("Usage: kestrova export [-f csv|json] [-o FILE]"))
            << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

// The schema in docs/ names every column, in order, with its type.
TEST(ExportSchema, NamesEveryColumnWithItsType) {
    std::ifstream in(KESTROVA_SOURCE_DIR "/../docs/export-raw.schema.json");
    ASSERT_TRUE(in) << "docs/export-raw.schema.json";
    const auto schema = nlohmann::ordered_json::parse(in);
    const auto& items = schema.at("items");
    // With extra properties forbidden, a column added to the export but not to the schema would
    // make real output invalid, which is why the counts below must match exactly.
    EXPECT_EQ(items.at("additionalProperties"), false);
    const auto& properties = items.at("properties");
    const auto& required = items.at("required");
    // JSON gives file_bytes after file, for a name that is not UTF-8.
    ASSERT_EQ(properties.size(), ExportColumns().size() + 1);
    ASSERT_EQ(required.size(), ExportColumns().size() + 1);
    EXPECT_EQ(required[1], "file_bytes");
    std::size_t i = 0;
    // ordered_json keeps the keys as they stand in the schema, so i can walk the columns in step;
    // a plain json object would sort them by name.
    for (const auto& [name, property] : properties.items()) {
        // Skipped without advancing i, since this key has no column.
        if (name == "file_bytes") continue;
        const ExportColumn& column = ExportColumns()[i];
        EXPECT_EQ(name, column.name);
        // file_bytes takes index 1 of the required list, so every column after the first sits one
        // place further on: column 0 is at 0, column 1 at 2.
        EXPECT_EQ(required[i == 0 ? 0 : i + 1], column.name);
        const auto& type = property.at("type");
        switch (column.type) {
        case ExportType::Text:
            EXPECT_EQ(type, "string") << name;
            break;
        case ExportType::Integer:
            EXPECT_EQ(type, "integer") << name;
            break;
        case ExportType::Number:
            // Only numbers may be null, because a value that cannot be computed or is not finite
            // is written that way; integers and texts always have a value.
            EXPECT_EQ(type, nlohmann::ordered_json::array({"number", "null"})) << name;
            break;
        }
        ++i;
    }
}

TEST(ExportHelp, TheHelpFileHasATopicOnTheCommandOutsideTheProgramsContexts) {
    // A topic number above the highest screen context cannot collide with the help of any screen.
    EXPECT_GT(kExportHelpTopic, hcIdealBodyFat); // the highest context the screens use
    const auto help = tv::HelpFile::load(KESTROVA_DATA_DIR "/kestrova.hlp");
    ASSERT_TRUE(help);
    const tv::HelpTopic* topic = help->topicFor(kExportHelpTopic);
    ASSERT_NE(topic, nullptr);
    // The topic is flattened to one string with a space after each span, so a phrase split between
    // spans or lines can still be matched when the break falls between words.
    std::string text;
    for (const tv::HelpParagraph& paragraph : topic->paragraphs)
        for (const auto& line : paragraph.lines)
            for (const tv::HelpSpan& span : line)
                text += span.text + " ";
    // The command's synopsis, piece by piece as the topic may wrap it, and every option.
    const cli::CommandDefinition& definition = cli::ExportCommand();
    std::vector<std::string> words{"kestrova export [", "exit code 1", "exit code 2"};
    // Cuts the synopsis after each closing bracket: "[-f csv|json] [-o FILE]" gives "[-f
    // csv|json]" and "[-o FILE]". end + 1 keeps the bracket and end + 2 also skips the space; when
    // no "] " is left, the remainder is the last piece and the loop ends.
    for (std::string_view rest = definition.synopsis; !rest.empty();) {
        const std::size_t end = rest.find("] ");
        words.emplace_back(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
    }
    // The names come from the command's own option table, so an option added there fails this test
    // until the help topic mentions it.
    for (const cli::OptionDefinition& option : definition.options)
        words.push_back("--" + std::string(option.longName));
    for (const std::string& word : words)
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

} // namespace
} // namespace kestrova
