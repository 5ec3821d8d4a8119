/*
 * Reads directories into sorted listings, works on path texts and decides what a typed name or a
 * picked entry means. listDirectory fills in only names and kinds; readEntryDetails adds size and
 * time to a single entry later. interpretName learns about the disk only through its probe, and
 * pathKindOnDisk gives such an answer from a real stat. Paths are normalized as text, so ".."
 * drops the part before it without looking at links.
 */
#include "tv/dir_listing.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

// Folds ASCII letters only; other bytes compare as they are.
char foldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool matchFrom(std::string_view name, std::string_view pattern) {
    // Iterative match with one backtrack point for the last '*'.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // A '*' is a wildcard even where the name holds a '*' as well.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            // The last '*' takes one more character and matching resumes right after it. For "aab"
            // against "*ab", 'b' fails on the second 'a'; the star then takes the first 'a' and
            // "ab" fits the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end may match nothing, so "abc" fits "abc*".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Sort rank: files first, then directories, and ".." at the very end.
int listingGroup(const DirEntry& e) {
    if (e.name == "..") return 2;
    return e.directory ? 1 : 0;
}

} // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
    return matchFrom(name, pattern);
}

bool hasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool nameLess(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = foldCase(a[i]), y = foldCase(b[i]);
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names that differ only in case are ordered by their bytes, so two different names never
    // count as equal and the listing order is fixed.
    return a < b;
}

void sortListing(std::vector<DirEntry>& entries) {
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        int ga = listingGroup(a), gb = listingGroup(b);
        if (ga != gb) return ga < gb;
        return nameLess(a.name, b.name);
    });
}

std::optional<std::vector<DirEntry>> listDirectory(const std::string& dir,
                                                   std::string_view pattern) {
    DIR* handle = ::opendir(dir.c_str());
    if (!handle) return std::nullopt;
    // The descriptor belongs to handle and is closed by closedir, so it must not be closed
    // separately.
    int fd = ::dirfd(handle);
    std::vector<DirEntry> entries;
    while (const dirent* d = ::readdir(handle)) {
        std::string_view name = d->d_name;
        // Drops "." and ".." along with hidden names; ".." is added again after the loop.
        if (name.empty() || name.front() == '.') continue;
        bool isDir = d->d_type == DT_DIR;
        if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
            // Links (and file systems that do not tell) need a stat for the kind.
            struct stat info {};
            // Flags of 0 make the call follow links, so a link to a directory is listed as a
            // directory.
            if (::fstatat(fd, d->d_name, &info, 0) != 0) continue; // dangling link or gone
            isDir = S_ISDIR(info.st_mode);
        }
        // The pattern filters files only; directories stay listed so that they can still be
        // entered.
        if (!isDir && !matchesPattern(name, pattern)) continue;
        entries.push_back({std::string(name), isDir, 0, 0});
    }
    ::closedir(handle);
    // The root has no parent to go to, so it gets no ".." entry.
    if (normalizePath(dir) != "/") entries.push_back({"..", true, 0, 0});
    sortListing(entries);
    return entries;
}

bool readEntryDetails(const std::string& dir, DirEntry& entry) {
    struct stat info {};
    // On failure the entry keeps the size and time it had.
    if (::stat(joinPath(dir, entry.name).c_str(), &info) != 0) return false;
    entry.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uintmax_t>(info.st_size);
    entry.modified = info.st_mtime;
    return true;
}

std::string joinPath(std::string_view dir, std::string_view name) {
    // An absolute name replaces dir altogether.
    if (!name.empty() && name.front() == '/') return std::string(name);
    std::string out(dir);
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string normalizePath(std::string_view path) {
    bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(i, end - i);
        if (part == "..") {
            // A ".." with nothing left to drop is kept in a relative path and ignored in an
            // absolute one: "a/../.." gives ".." and "/a/../.." gives "/".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) out += '/';
        out += parts[k];
    }
    if (out.empty()) out = ".";
    return out;
}

std::string parentPath(std::string_view path) {
    std::string normal = normalizePath(path);
    std::size_t slash = normal.rfind('/');
    if (slash == std::string::npos) return ".";
    // The parent of "/a" is the root, which the substr below would turn into an empty text.
    if (slash == 0) return "/";
    return normal.substr(0, slash);
}

std::string lastComponent(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string patternExtension(std::string_view pattern) {
    std::string name = lastComponent(pattern);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot);
    // "*.KV4" gives ".KV4"; "*.*" and a pattern ending in a dot give no extension.
    if (ext.size() < 2 || hasWildcards(ext)) return {};
    return ext;
}

// With the pattern "*.KV4", "game" becomes "game.KV4", while "game." already has a dot after its
// first character and stays as it is.
std::string withDefaultExtension(std::string_view name, std::string_view pattern) {
    std::string base = lastComponent(name);
    // A leading dot starts a hidden name, not an extension.
    if (base.empty() || base.find('.', 1) != std::string::npos) return std::string(name);
    return std::string(name) + patternExtension(pattern);
}

bool validFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == '/';
    });
}

PathKind pathKindOnDisk(const std::string& path) {
    struct stat info {};
    // Any failure of stat counts as Missing, not only a name that does not exist.
    if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Directory : PathKind::File;
}

NameAction interpretName(std::string_view typed, const std::string& currentDir,
                         std::string_view pattern, const PathProbe& probe) {
    while (!typed.empty() && typed.back() == ' ')
        typed.remove_suffix(1);
    if (typed.find_first_not_of(' ') == std::string_view::npos)
        return {NameAction::InvalidName, {}, {}};
    // Noted before normalizePath removes the slash; a name typed with one must be a directory.
    bool endsInSlash = typed.back() == '/';
    std::string full = normalizePath(joinPath(currentDir, typed));
    std::string name = lastComponent(full);
    std::string dir = full == "/" ? "/" : parentPath(full);
    auto isDirectory = [&](const std::string& p) { return probe(p) == PathKind::Directory; };

    const PathKind kind = probe(full);
    // Tested before the wildcards, so a directory whose name holds '*' or '?' can still be
    // entered.
    if (kind == PathKind::Directory) return {NameAction::ChangeDirectory, full, {}};
    if (endsInSlash || !isDirectory(dir)) return {NameAction::InvalidDirectory, {}, {}};
    if (hasWildcards(name)) {
        // "q?.KV4" names the file when there is one; only otherwise is it a pattern.
        if (kind == PathKind::File) return {NameAction::OpenFile, full, {}};
        if (!validFileName(name)) return {NameAction::InvalidName, {}, {}};
        // With no file of that name, "*.TXT" typed in "/docs" gives the directory "/docs" and the
        // pattern "*.TXT".
        return {NameAction::ChangePattern, dir, name};
    }
    std::string path = withDefaultExtension(full, pattern);
    if (!validFileName(lastComponent(path))) return {NameAction::InvalidName, {}, {}};
    // The added extension may have turned the name into that of a directory, so the new path is
    // probed again.
    if (isDirectory(path)) return {NameAction::ChangeDirectory, path, {}};
    return {NameAction::OpenFile, path, {}};
}

NameAction entryAction(const DirEntry& entry, const std::string& dir) {
    // Resolved as text: from "/a/b" this leads to "/a".
    if (entry.name == "..") return {NameAction::ChangeDirectory, parentPath(dir), {}};
    // The directory's own bytes: no trimming, no extension, no wildcards, no conversion.
    const std::string path = joinPath(dir, entry.name);
    if (entry.directory) return {NameAction::ChangeDirectory, path, {}};
    return {NameAction::OpenFile, path, {}};
}

std::tm localTime(std::time_t t) {
    std::tm out{};
    ::localtime_r(&t, &out);
    return out;
}

std::string formatDate(const std::tm& local) {
    static constexpr std::array<const char*, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Keeps the index inside the table whatever tm_mon holds.
    int month = std::clamp(local.tm_mon, 0, 11);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s %d, %d", months[static_cast<std::size_t>(month)],
                  local.tm_mday, local.tm_year + 1900);
    return buffer;
}

std::string formatTime(const std::tm& local) {
    int hour = local.tm_hour % 12;
    // Hours 0 and 12 both show as 12: 0:05 gives "12:05am" and 13:05 gives "1:05pm".
    if (hour == 0) hour = 12;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d%s", hour, local.tm_min,
                  local.tm_hour < 12 ? "am" : "pm");
    return buffer;
}

std::string entryInfoLine(const DirEntry& entry, const std::tm& local, int width) {
    if (width <= 0) return {};
    std::string size = entry.directory ? "Directory" : std::to_string(entry.size);
    // Right part: size, date and time; the name takes what is left.
    char right[64];
    std::snprintf(right, sizeof right, "%10s  %-12s %7s", size.c_str(), formatDate(local).c_str(),
                  formatTime(local).c_str());
    std::string tail = right;
    // The tail normally takes 10 + 2 + 12 + 1 + 7 = 32 cells, so a width of 50 leaves 17 for the
    // name after the blank between them.
    int nameWidth = width - static_cast<int>(tail.size()) - 1;
    std::string line;
    // Too narrow for both parts: the name is shown alone, cut to the width below.
    if (nameWidth < 1) {
        line = entry.shown();
    } else {
        std::string name = entry.shown();
        if (static_cast<int>(name.size()) > nameWidth)
            name.resize(static_cast<std::size_t>(nameWidth));
        name.resize(static_cast<std::size_t>(nameWidth), ' ');
        line = name + " " + tail;
    }
    if (static_cast<int>(line.size()) > width) line.resize(static_cast<std::size_t>(width));
    return line;
}

std::string fitPathLeft(std::string_view path, int width) {
    if (width <= 0) return {};
    if (static_cast<int>(path.size()) <= width) return std::string(path);
    // No room for the dots and a character of the path, so just its end is shown.
    if (width <= 3) return std::string(path.substr(path.size() - static_cast<std::size_t>(width)));
    // At width 8, "/home/docs/a" becomes "...ocs/a".
    return "..." + std::string(path.substr(path.size() - static_cast<std::size_t>(width - 3)));
}

} // namespace tv
