// The export command for the program's command line as it stands, until the one parser
// hands every command its ParsedArgs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrova {

// `kestrova export ARGS...`: --format/-f, --output/-o, --units/-u, --raw, --no-sanitize
// and the files, handed to ExportCommand; a regular --output file is replaced whole.
int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kestrova
