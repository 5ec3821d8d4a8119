/*
 * Turns a command's operands into the list of results files to work on. A folder is replaced by
 * the results files directly inside it, sorted by name, while other operands are passed on as
 * given, in their order. A folder that cannot be listed becomes a problem text and the remaining
 * operands are still expanded. Lists of names read from a stream are handled apart, without a look
 * at the disk.
 */
#include "cli/operands.h"

#include "core/name_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace kestrova::cli {

// Looks at the last four characters only, with K and V in either case.
bool HasResultsExtension(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view ext = name.substr(name.size() - 4);
    return ext[0] == '.' && (ext[1] == 'K' || ext[1] == 'k') && (ext[2] == 'V' || ext[2] == 'v') &&
           ext[3] == '4';
}

bool ResultsFilesIn(const std::string& directory, std::vector<std::string>& files,
                    std::string& reason) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    const std::string prefix = directory.ends_with('/') ? directory : directory + "/";
    // Marks where this folder's files begin, so that the sort leaves those of earlier operands in
    // place.
    const std::size_t first = files.size();
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be 0 before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!HasResultsExtension(name)) continue;
        std::string path = prefix + std::string(name);
        // The entry's type comes with the listing; only a link or an unknown type costs a
        // look at the file.
        bool folder = entry->d_type == DT_DIR;
        // A link that cannot be followed is not taken for a folder and stays in the list.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            folder = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (!folder) files.push_back(std::move(path));
        errno = 0;
    }
    // Saved first, since closedir may change errno.
    const int error = errno;
    ::closedir(dir);
    std::sort(files.begin() + static_cast<std::ptrdiff_t>(first), files.end());
    if (error != 0) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}

ExpandedOperands ExpandResultsOperands(std::span<const std::string> operands) {
    ExpandedOperands expanded;
    for (const std::string& operand : operands) {
        struct stat st {};
        // A path that does not exist is kept as a file.
        if (HasResultsExtension(operand) || ::stat(operand.c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode)) {
            expanded.files.push_back(operand);
            continue;
        }
        std::string reason;
        if (!ResultsFilesIn(operand, expanded.files, reason))
            expanded.problems.push_back("kestrova: " + EscapedName(operand, true) +
                                        ": cannot be listed: " + reason);
    }
    return expanded;
}

std::vector<std::string> ReadNameList(std::istream& list) {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(list, line)) {
        // Lists with CR LF line ends give the same names.
        if (line.ends_with('\r')) line.pop_back();
        if (!line.empty()) names.push_back(std::move(line));
    }
    return names;
}

} // namespace kestrova::cli
