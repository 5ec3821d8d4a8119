// Directory listing and file-name rules behind the file dialog, free of any screen.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct DirEntry {
    std::string name; // as stored on disk; ".." for the parent
    bool directory = false;
    std::uintmax_t size = 0; // size and time: filled in by readEntryDetails
    std::time_t modified = 0;
    // The name as the list shows it: directories end in a slash, ".." stays as it is.
    std::string shown() const { return directory && name != ".." ? name + "/" : name; }
    friend bool operator==(const DirEntry&, const DirEntry&) = default;
};

// Wildcard match of a name against a pattern ('*' any run, '?' one character),
// ignoring the case of ASCII letters: "*.KV4" matches "run1.kv4".
bool matchesPattern(std::string_view name, std::string_view pattern);
bool hasWildcards(std::string_view text);

// Case-insensitive order, ties broken by the exact bytes.
bool nameLess(std::string_view a, std::string_view b);

// The files of dir that match pattern (sorted), then its subdirectories (sorted, whatever
// the pattern), then ".." unless dir is the root. Names beginning with a dot are left out.
// nullopt when the directory cannot be read. Only names and kinds are read (a stat per
// file would cost more than the rest together); see readEntryDetails.
std::optional<std::vector<DirEntry>> listDirectory(const std::string& dir,
                                                   std::string_view pattern);
// Fills in the size and modification time of an entry of dir; false when it is gone.
bool readEntryDetails(const std::string& dir, DirEntry& entry);

// Sorts entries into the listing order above (files, directories, "..").
void sortListing(std::vector<DirEntry>& entries);

// Paths. normalizePath resolves "." and ".." and repeated slashes lexically; the root
// stays "/". joinPath returns name itself when it is absolute.
std::string joinPath(std::string_view dir, std::string_view name);
std::string normalizePath(std::string_view path);
std::string parentPath(std::string_view path);    // "/a/b" -> "/a", "/a" -> "/"
std::string lastComponent(std::string_view path); // "/a/b.kv4" -> "b.kv4"

// The extension of a pattern ("*.KV4" -> ".KV4"); empty when it has none or it holds wildcards.
std::string patternExtension(std::string_view pattern);
// A name whose last component has no extension gets the pattern's: "RUN1" -> "RUN1.KV4".
std::string withDefaultExtension(std::string_view name, std::string_view pattern);
// A usable file name: not empty, no control characters, not "." or "..", at most 255 bytes.
bool validFileName(std::string_view name);

// What a name in the file dialog asks for.
struct NameAction {
    enum Kind : std::uint8_t {
        OpenFile,
        ChangeDirectory,
        ChangePattern,
        InvalidDirectory,
        InvalidName
    };
    Kind kind = InvalidName;
    std::string path;    // OpenFile: the full path; ChangeDirectory/ChangePattern: the directory
    std::string pattern; // ChangePattern: the new pattern
};

// What is at a path: nothing, a directory, or something else (a file).
enum class PathKind : std::uint8_t { Missing, Directory, File };
using PathProbe = std::function<PathKind(const std::string&)>;
PathKind pathKindOnDisk(const std::string& path); // follows symbolic links

// A typed name (file-system bytes), read against the current directory. Leading blanks
// belong to the name, trailing ones are dropped. A name with wildcards is a new pattern,
// unless a file of exactly that name exists: then it is that file. A name without an
// extension gets the pattern's.
NameAction interpretName(std::string_view typed, const std::string& currentDir,
                         std::string_view pattern, const PathProbe& probe);
// An entry chosen in the list of dir: exactly that name, never read as typed text.
NameAction entryAction(const DirEntry& entry, const std::string& dir);

// "Dec 22, 2026" and "2:05pm" style texts of a local time.
std::string formatDate(const std::tm& local);
std::string formatTime(const std::tm& local);
std::tm localTime(std::time_t t);
// The info pane's entry line: name, size (or "Directory") and the date and time, fitted to width.
std::string entryInfoLine(const DirEntry& entry, const std::tm& local, int width);
// A path fitted to width columns: cut at the left behind "..." when it is too long.
std::string fitPathLeft(std::string_view path, int width);

} // namespace tv
