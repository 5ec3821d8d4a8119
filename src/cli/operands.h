// The inputs of a command that reads results files: folders stand for their results files
// (names ending in .KV4 in any case, sorted), --files-from adds the names of a list, one a
// line. Nothing here opens a results file; a name ending in .KV4 is not even looked at.
#pragma once

#include <istream>
#include <span>
#include <string>
#include <vector>

namespace kestrova::cli {

struct ExpandedOperands {
    std::vector<std::string> files;
    std::vector<std::string> problems; // "kestrova: NAME: reason" lines for standard error
};

// True for a name ending in .KV4, in any case.
bool HasResultsExtension(std::string_view name);

// The results files of a folder, sorted by name; a folder among them is passed over.
// Returns false with the reason when the folder cannot be listed.
bool ResultsFilesIn(const std::string& directory, std::vector<std::string>& files,
                    std::string& reason);

// Each operand as it is, or a folder as its results files.
ExpandedOperands ExpandResultsOperands(std::span<const std::string> operands);

// The names of a list, one a line; blank lines are passed over and a CR before the line's
// end is dropped, so a list written on another system reads too.
std::vector<std::string> ReadNameList(std::istream& list);

} // namespace kestrova::cli
