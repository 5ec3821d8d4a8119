/*
 * Writes the histories as CSV or JSON. Both writers walk the subjects, get the changes of a
 * subject's sessions from ChangesOf, and then go through HistoryResults for each session, so the
 * result table sets the order of columns and keys. The stream versions do the work, and the string
 * versions wrap them around a string stream.
 */
#include "cli/history_csv_json.h"

#include "cli/history_dates.h"
#include "cli/history_grouping.h"
#include "cli/history_text.h"
#include "core/name_text.h"
#include "reports/csv.h"
#include "tv/cp437.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace kestrova::cli {
namespace {

using Json = nlohmann::ordered_json;

// An unknown change is an empty cell, which keeps it apart from a known change of 0.
std::string ChangeCell(const HistoryChange& c) {
    return c.known ? NumberText(c.value, c.decimals) : std::string();
}

Json ChangeJson(const HistoryChange& c) {
    return c.known ? Json(c.value) : Json(nullptr);
}

// A value for CSV: the rating word, or the number as written with its decimals.
std::string ValueCell(const HistoryValue* v, const HistoryResultInfo& info) {
    // A null pointer is what Find gives for a result the session did not record.
    if (v == nullptr) return {};
    return info.rating ? std::string(v->Text()) : NumberText(v->Number(), v->Decimals());
}

Json ValueJson(const HistoryValue* v, const HistoryResultInfo& info) {
    if (v == nullptr) return nullptr;
    // Rounded to the decimals the value was written with, so JSON and CSV carry the same
    // precision.
    return info.rating ? Json(std::string(v->Text())) : Json(Rounded(v->Number(), v->Decimals()));
}

// Puts in an entry for each result, recorded or not, so that all sessions have the same keys;
// missing values and changes are null.
Json SessionJson(const HistorySession& s, const SessionChanges& c) {
    Json results = Json::object();
    for (const HistoryResultInfo& info : HistoryResults()) {
        const std::size_t r = Index(info.result);
        results[std::string(info.key)] = {
            {"value", ValueJson(s.Find(info.result), info)},
            {"change_from_previous", ChangeJson(c.fromPrevious[r])},
            {"change_from_first", ChangeJson(c.fromFirst[r])},
        };
    }
    return {
        {"file", EscapedName(s.file)},
        {"file_bytes", Base64(s.file)},
        {"name", tv::toUtf8(s.name)},
        {"date", tv::toUtf8(Trimmed(s.dateText))},
        {"iso_date", s.date ? Json(IsoDate(*s.date)) : Json(nullptr)},
        {"units", UnitsWord(s.metric)},
        {"results", std::move(results)},
    };
}

} // namespace

void WriteHistoryCsv(std::span<const SubjectHistory> histories, std::ostream& out, bool sanitize) {
    out << "subject,file,date,iso_date,units";
    // Three columns a result. The row loop below must add the same three in the same order, or
    // values land under the wrong heading.
    for (const HistoryResultInfo& info : HistoryResults())
        out << ',' << info.key << ',' << info.key << "_change_previous," << info.key
            << "_change_first";
    out << "\r\n";
    std::string row;
    for (const SubjectHistory& h : histories) {
        // Has one entry per session at the same index, so changes[i] belongs to h.sessions[i].
        const std::vector<SessionChanges> changes = ChangesOf(h);
        for (std::size_t i = 0; i < h.sessions.size(); ++i) {
            const HistorySession& s = h.sessions[i];
            // The subject column holds the history's one name, so the rows of a subject agree even
            // where the sessions spell it differently.
            row = CsvText(tv::toUtf8(DisplayName(h.name)), sanitize) + "," +
                  CsvText(EscapedName(s.file), sanitize) + "," +
                  CsvText(tv::toUtf8(Trimmed(s.dateText)), sanitize) + "," +
                  (s.date ? IsoDate(*s.date) : std::string()) + "," + UnitsWord(s.metric);
            for (const HistoryResultInfo& info : HistoryResults()) {
                const std::size_t r = Index(info.result);
                row += "," + CsvText(ValueCell(s.Find(info.result), info), sanitize);
                // Changes are numbers formatted here and bypass CsvText, so sanitize does not
                // touch the minus sign of a decrease.
                row += "," + ChangeCell(changes[i].fromPrevious[r]);
                row += "," + ChangeCell(changes[i].fromFirst[r]);
            }
            out << row << "\r\n";
        }
    }
}

std::string HistoryCsv(std::span<const SubjectHistory> histories, bool sanitize) {
    std::ostringstream out;
    WriteHistoryCsv(histories, out, sanitize);
    return out.str();
}

void WriteHistoryJson(std::span<const SubjectHistory> histories, std::ostream& out) {
    // Each session is dumped as soon as it is built: thousands of sessions never stand in
    // memory as one tree.
    out << "{\"subjects\":[";
    for (std::size_t i = 0; i < histories.size(); ++i) {
        const SubjectHistory& h = histories[i];
        // The brackets and commas between sessions are written by hand and must balance with the
        // closing ones below; the name goes through dump for its quotes and escapes.
        out << (i == 0 ? "\n{\"name\":" : ",\n{\"name\":")
            << Json(tv::toUtf8(DisplayName(h.name))).dump() << ",\"sessions\":[";
        const std::vector<SessionChanges> changes = ChangesOf(h);
        for (std::size_t j = 0; j < h.sessions.size(); ++j)
            out << (j == 0 ? "\n" : ",\n") << SessionJson(h.sessions[j], changes[j]).dump();
        out << "]}";
    }
    out << "]}\n";
}

std::string HistoryJson(std::span<const SubjectHistory> histories) {
    std::ostringstream out;
    WriteHistoryJson(histories, out);
    return out.str();
}

} // namespace kestrova::cli
