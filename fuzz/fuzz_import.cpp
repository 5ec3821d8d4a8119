// Arbitrary bytes as an import's CSV or JSON: every row either passes with a record that
// the commands accept as a results file, or names its faults; nothing is written.
#include "cli/import.h"
#include "files/results_check.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> faults;
    const std::vector<kestrova::cli::ImportedSession> sessions =
        kestrova::cli::ReadImport(in, faults);
    for (const kestrova::cli::ImportedSession& session : sessions) {
        if (!session.faults.empty()) continue;
        CHECK(kestrova::ValidateResultsRecord(session.record).empty());
        CHECK(session.file.find('/') == std::string::npos);
        CHECK(!session.file.empty() && session.file != "." && session.file != "..");
    }
    return 0;
}
