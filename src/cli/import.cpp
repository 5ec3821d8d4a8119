// `kestrova import`'s command: the checks against the output folder, the faults told,
// and the results files written.
#include "cli/import.h"

#include "cli/command_line.h"
#include "cli/output_file.h"
#include "core/name_text.h"
#include "files/file_status.h"
#include "files/results_file.h"

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <map>

namespace kestrova::cli {

namespace {

// Run looks these up by their long names, so a name changed here must be changed there too.
constexpr std::array kOptions{
    OptionDefinition{'d', "output-dir", "DIR",
                     "write the results files into DIR (the current folder)"},
    OptionDefinition{0, "force", "", "replace results files that exist"},
    OptionDefinition{0, "skip-bad", "", "write the good rows even when some are bad"},
};

// Works in passes: the whole input is read and checked, then each file name is compared with the
// output folder and the other rows, then all faults are told, and only then is anything written.
int Run(const ParsedArgs& args, CommandStreams& streams) {
    if (args.operands.size() != 1) {
        streams.err << "kestrova import: one input needed (FILE.csv, FILE.json or -); usage: "
                       "kestrova import "
                    << ImportCommand().synopsis << '\n';
        return kExitUsage;
    }
    const std::string input = args.operands.front();
    // The escaped form goes only into messages; opening and stat take the name as it was given.
    const std::string shown = input == "-" ? "-" : EscapedName(input, true);
    std::ifstream file;
    struct stat inputStat {};
    if (input != "-") {
        file.open(input, std::ios::binary);
        // Opening a folder for reading can succeed, hence the look at its type. The same stat
        // fills inputStat, by which an output path is later recognized as the input itself.
        if (!file || ::stat(input.c_str(), &inputStat) != 0 || S_ISDIR(inputStat.st_mode)) {
            streams.err << "kestrova: " << shown << ": cannot be read\n";
            return kExitFailure;
        }
    }
    std::istream& in = input == "-" ? streams.in : file;
    std::vector<std::string> faults;
    std::vector<ImportedSession> sessions = ReadImport(in, faults);

    const std::string dir = args.value("output-dir", ".");
    const bool force = args.has("force");
    std::map<std::string, std::size_t> taken; // file -> line
    // A row gets at most one fault from this chain. The comparison with the input comes before the
    // one that --force turns off, so --force never lets a row replace the file being imported.
    for (ImportedSession& session : sessions) {
        // BuildSession has already given such a row its fault.
        if (session.file.empty()) continue;
        const std::string path = dir + "/" + session.file;
        if (const auto [it, fresh] = taken.emplace(session.file, session.line); !fresh)
            session.faults.push_back("file: " + EscapedName(session.file, true) +
                                     " is also the file of line " + std::to_string(it->second));
        else if (input != "-" &&
                 IdentityOf(path) == FileIdentity{inputStat.st_dev, inputStat.st_ino})
            session.faults.push_back("file: " + EscapedName(session.file, true) + " is the input");
        else if (!force && PathExistsOnDisk(path))
            session.faults.push_back("file: " + EscapedName(path, true) +
                                     " exists (--force replaces it)");
    }

    bool bad = !faults.empty();
    // These texts already begin with their line number; a row's own faults get theirs in the loop
    // below.
    for (const std::string& fault : faults)
        streams.err << shown << ':' << fault << '\n';
    for (const ImportedSession& session : sessions)
        for (const std::string& fault : session.faults) {
            streams.err << shown << ':' << session.line << ": " << fault << '\n';
            bad = true;
        }
    if (bad && !args.has("skip-bad")) {
        streams.err << "kestrova: " << shown
                    << ": nothing imported (--skip-bad imports the good "
                       "rows)\n";
        return kExitFailure;
    }
    // With --skip-bad the good rows are written, but the exit code still tells that some input was
    // bad.
    int code = bad ? kExitFailure : kExitOk;
    for (const ImportedSession& session : sessions) {
        if (!session.faults.empty()) continue;
        const std::string path = dir + "/" + session.file;
        const IoStatus status = WriteResultsFile(path, session.record);
        // A failed write does not end the loop: the remaining sessions are still tried, and files
        // already written stay.
        if (status != ioOk) {
            streams.err << "kestrova: " << EscapedName(path, true) << ": cannot be written ("
                        << SaveStatusMessage(status) << ")\n";
            code = kExitFailure;
        }
    }
    return code;
}

} // namespace

// Each run of other characters in the name becomes one hyphen, with none at either end: "  test
// no. 7!" gives "TEST-NO-7". The bytes of a letter outside ASCII count as such characters too.
std::string SessionFileName(std::string_view name, std::string_view isoDate) {
    std::string file;
    auto add = [&file](std::string_view part) {
        for (const char c : part) {
            const bool alnum =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (alnum)
                file += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            else if (!file.empty() && file.back() != '-')
                file += '-';
        }
        while (!file.empty() && file.back() == '-')
            file.pop_back();
    };
    add(name);
    // A name without a single ASCII letter or digit would leave nothing before the date.
    if (file.empty()) file = "SESSION";
    if (!isoDate.empty()) {
        file += '-';
        file += isoDate;
    }
    return file + ".KV4";
}

const CommandDefinition& ImportCommand() {
    static const CommandDefinition definition{
        "import",
        "[-d DIR] [--force] [--skip-bad] FILE.csv|FILE.json|-",
        "sessions of the tidy export's columns (CSV or JSON) as results files",
        kOptions,
        false,
        Run,
    };
    return definition;
}

} // namespace kestrova::cli
