// "kestrova history": a subject's sessions over time, from the command line, without a
// terminal.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

inline constexpr std::string_view kHistoryUsage =
    "usage: kestrova history [--format table|csv|json|pdf] [--output FILE] [--subject NAME] "
    "[DIR | FILE.KV4...]";

// Runs the command on its arguments (those after "history"). The report goes to `out`, or
// to the --output file; files that do not load and other problems are named on `err`.
// Returns 0; 1 when a file did not load, nothing was found or the output failed; 2 for
// arguments it does not understand (one line of usage on `err`).
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kestrova
