// The file dialog's name rules on arbitrary strings: wildcard matching, name order,
// paths, the default extension, what a typed or listed name asks for, and how a name of
// any bytes is shown.
#include "fuzz_check.h"
#include "tv/cp437.h"
#include "tv/dir_listing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the file dialog's name functions against rules that must hold for any bytes, and
// matchesPattern against a simple reference that ignores case for a to z only. The entry point
// cuts the fuzzer's input into three strings, a width and some yes/no choices, and hands them to
// the check functions; the first broken rule aborts the run. Directories and files exist only as
// two sets of paths, which a probe looks up for interpretName. The order of the Consume calls is
// the input format, so changing it gives saved inputs another meaning.
char fold(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Plain dynamic-programming wildcard match, the reference for matchesPattern.
bool referenceMatch(std::string_view name, std::string_view pattern) {
    // row[j]: pattern[0, i) matches name[0, j).
    std::vector<char> row(name.size() + 1, 0);
    // An empty pattern matches only an empty name. For name "ab" and pattern "a*" the row goes 1 0
    // 0, then 0 1 0 after the letter, then 0 1 1 after the star; the last cell says it matches.
    row[0] = 1;
    for (const char p : pattern) {
        std::vector<char> next(name.size() + 1, 0);
        if (p == '*') {
            next[0] = row[0];
            // Either the star stands for nothing here (row[j]) or it takes one more character
            // (next[j - 1]), so the cells must be filled from left to right.
            for (std::size_t j = 1; j <= name.size(); ++j)
                next[j] = row[j] || next[j - 1];
        } else {
            // next[0] stays 0, since a letter or '?' uses up exactly one character of the name.
            for (std::size_t j = 1; j <= name.size(); ++j)
                next[j] = row[j - 1] && (p == '?' || fold(p) == fold(name[j - 1]));
        }
        row = std::move(next);
    }
    return row[name.size()] != 0;
}

// The form expected of a cleaned path: "/" or ".", or parts without empty or "." ones and without
// a trailing slash. ".." may stand only at the front of a relative path, so "../../a" passes while
// "a/.." and "/.." do not.
bool normalized(const std::string& path) {
    if (path.empty()) return false;
    if (path == "/" || path == ".") return true;
    if (path.back() == '/' || path.find("//") != std::string::npos) return false;
    std::size_t i = path.front() == '/' ? 1 : 0;
    bool leadingUps = path.front() != '/';
    while (i <= path.size()) {
        // A last part has no slash after it, so npos is cut to the path's length; i then becomes
        // size + 1 and ends the loop.
        std::size_t end = std::min(path.find('/', i), path.size());
        const std::string_view part = std::string_view(path).substr(i, end - i);
        if (part.empty() || part == ".") return false;
        if (part == "..") {
            if (!leadingUps) return false;
        } else {
            leadingUps = false;
        }
        i = end + 1;
    }
    return true;
}

void checkPaths(const std::string& path) {
    const std::string normal = tv::normalizePath(path);
    // Comes first because it also rules out an empty result, on which the front() calls below
    // would be undefined.
    CHECK(normalized(normal));
    CHECK(tv::normalizePath(normal) == normal);
    CHECK((normal.front() == '/') == (!path.empty() && path.front() == '/'));
    const std::string parent = tv::parentPath(path);
    CHECK(normalized(parent));
    if (normal.front() == '/') CHECK(parent.front() == '/');
    const std::string last = tv::lastComponent(path);
    CHECK(last.find('/') == std::string::npos);
    // The component is taken from the path as typed. For "a/" the only ending without a slash is
    // the empty string, so that must be the answer.
    CHECK(std::string_view(path).ends_with(last));
}

// Together these demand a strict total order, which sorting relies on. Names that differ only in
// case, such as "A" and "a", may not tie.
void checkOrder(const std::string& a, const std::string& b, const std::string& c) {
    CHECK(!tv::nameLess(a, a));
    if (tv::nameLess(a, b)) CHECK(!tv::nameLess(b, a));
    if (a != b) CHECK(tv::nameLess(a, b) || tv::nameLess(b, a));
    if (tv::nameLess(a, b) && tv::nameLess(b, c)) CHECK(tv::nameLess(a, c));
}

void checkExtension(const std::string& name, const std::string& pattern) {
    const std::string ext = tv::patternExtension(pattern);
    if (!ext.empty()) {
        CHECK(ext.size() >= 2 && ext.front() == '.');
        CHECK(!tv::hasWildcards(ext) && ext.find('/') == std::string::npos);
        CHECK(std::string_view(pattern).ends_with(ext));
    }
    const std::string full = tv::withDefaultExtension(name, pattern);
    // With an empty ext both sides mean the unchanged name, so a pattern that yields no extension
    // must add nothing.
    CHECK(full == name || full == name + ext);
}

void checkInterpret(const std::string& typed, const std::string& currentDir,
                    const std::string& pattern, const std::set<std::string>& directories,
                    const std::set<std::string>& files) {
    const tv::PathProbe probe = [&](const std::string& p) {
        // Directories are looked up first, so the sets must not share a path; the caller sees to
        // that.
        if (directories.count(p) > 0) return tv::PathKind::Directory;
        return files.count(p) > 0 ? tv::PathKind::File : tv::PathKind::Missing;
    };
    const auto isDirectory = [&](const std::string& p) { return directories.count(p) > 0; };
    const tv::NameAction a = tv::interpretName(typed, currentDir, pattern, probe);
    // Leading blanks belong to the name: they survive into the path.
    const std::size_t blanks = std::min(typed.find_first_not_of(' '), typed.size());
    switch (a.kind) {
    case tv::NameAction::OpenFile:
        CHECK(!a.path.empty() && a.path.front() == '/');
        // A file that already exists may be opened even under a name that validFileName refuses.
        CHECK(tv::validFileName(tv::lastComponent(a.path)) || files.count(a.path) > 0);
        CHECK(isDirectory(tv::parentPath(a.path)));
        CHECK(!isDirectory(a.path));
        CHECK(a.pattern.empty());
        // A name with wildcards opens only the file of exactly that name.
        if (tv::hasWildcards(tv::lastComponent(a.path))) CHECK(files.count(a.path) > 0);
        // With a slash in the text the leading blanks may belong to a directory, as in "  d/x",
        // whose last component is "x".
        if (blanks > 0 && typed.find('/') == std::string::npos)
            CHECK(tv::lastComponent(a.path).starts_with(typed.substr(0, blanks)));
        break;
    case tv::NameAction::ChangeDirectory:
        CHECK(isDirectory(a.path) && normalized(a.path));
        break;
    case tv::NameAction::ChangePattern:
        CHECK(isDirectory(a.path));
        CHECK(tv::hasWildcards(a.pattern) && tv::validFileName(a.pattern));
        // The counterpart of the wildcard rule for OpenFile: text that exactly names an existing
        // file must open it, not become the filter.
        CHECK(files.count(tv::joinPath(a.path, a.pattern)) == 0);
        break;
    case tv::NameAction::InvalidDirectory:
    case tv::NameAction::InvalidName:
        CHECK(a.path.empty() && a.pattern.empty());
        break;
    default:
        // A kind without a case of its own stops the run, so a new one needs its rules added here.
        CHECK(false);
    }
}

void checkListingOrder(std::vector<tv::DirEntry> entries) {
    std::vector<tv::DirEntry> sorted = entries;
    tv::sortListing(sorted);
    // Sorting may neither lose nor double an entry.
    CHECK(std::is_permutation(sorted.begin(), sorted.end(), entries.begin(), entries.end()));
    const auto group = [](const tv::DirEntry& e) {
        return e.name == ".." ? 2 : e.directory ? 1 : 0;
    };
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const tv::DirEntry& a = sorted[i - 1];
        const tv::DirEntry& b = sorted[i];
        CHECK(group(a) <= group(b));
        // Asks only that b is not less than a, since equal names can occur in the list and are
        // less in neither direction.
        if (group(a) == group(b)) CHECK(!tv::nameLess(b.name, a.name));
    }
}

// Any bytes show as one cell a character (or a byte that is not UTF-8), never fewer, and
// an exact display converts back to the same bytes.
void checkShown(const std::string& bytes) {
    bool exact = false;
    const std::string shown = tv::shownFromUtf8(bytes, &exact);
    CHECK(shown.size() <= bytes.size());
    CHECK(bytes.empty() == shown.empty());
    std::size_t dropped = 0;
    const std::string strict = tv::fromUtf8(bytes, &dropped);
    // When nothing was dropped and the display is exact, the two conversions must agree.
    if (dropped == 0 && exact) CHECK(strict == shown);
    if (exact)
        CHECK(tv::toUtf8(shown) == bytes);
    else
        CHECK(shown.find(static_cast<char>(tv::kNoFormMark)) != std::string::npos);
    // A control character is never passed through (0x01-0x1F only as the glyphs § ¶ ...).
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    if (std::any_of(bytes.begin(), bytes.end(), control)) CHECK(!exact);
    CHECK(shown.find('\0') == std::string::npos);
}

// A listed entry is taken by its own bytes, whatever they hold.
void checkListed(const std::string& name, const std::string& currentDir) {
    // Skips names that a directory entry cannot have, and those starting with a dot, which keeps
    // "." and ".." out.
    if (name.empty() || name.find('/') != std::string::npos || name.front() == '.') return;
    const tv::NameAction file = tv::entryAction({name, false, 0, 0}, currentDir);
    CHECK(file.kind == tv::NameAction::OpenFile);
    CHECK(file.path == tv::joinPath(currentDir, name) && tv::lastComponent(file.path) == name);
    const tv::NameAction dir = tv::entryAction({name, true, 0, 0}, currentDir);
    CHECK(dir.kind == tv::NameAction::ChangeDirectory && tv::lastComponent(dir.path) == name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Up to 300 bytes, so that names can pass the limit of 255 checked below.
    const std::string name = in.ConsumeRandomLengthString(300);
    const std::string pattern = in.ConsumeRandomLengthString(40);
    const std::string other = in.ConsumeRandomLengthString(300);
    const int width = in.ConsumeIntegralInRange(-2, 90);

    CHECK(tv::matchesPattern(name, pattern) == referenceMatch(name, pattern));
    CHECK(tv::matchesPattern(name, "*"));
    if (!tv::hasWildcards(name)) CHECK(tv::matchesPattern(name, name));
    CHECK(tv::hasWildcards(name) == (name.find_first_of("*?") != std::string::npos));

    checkOrder(name, pattern, other);
    checkPaths(name);
    checkPaths(tv::joinPath(other, name));
    CHECK(tv::joinPath(other, name).ends_with(name));
    checkExtension(name, pattern);

    const bool valid = tv::validFileName(name);
    if (valid) CHECK(!name.empty() && name.size() <= 255 && name.find('/') == std::string::npos);

    const std::string fitted = tv::fitPathLeft(name, width);
    // Widths of zero or less must give an empty string.
    CHECK(fitted.size() <= static_cast<std::size_t>(std::max(width, 0)));
    if (width > 0 && name.size() <= static_cast<std::size_t>(width)) CHECK(fitted == name);
    if (width > 3 && name.size() > static_cast<std::size_t>(width)) {
        CHECK(fitted.starts_with("...") && fitted.size() == static_cast<std::size_t>(width));
        // At width 8, "/home/user/a" must become "...ser/a": three dots and the last five
        // characters.
        CHECK(name.ends_with(std::string_view(fitted).substr(3)));
    }

    // A current directory and a few directories around it, some named by the input.
    const std::string currentDir = tv::normalizePath("/" + other);
    std::set<std::string> directories{"/", currentDir, tv::parentPath(currentDir),
                                      tv::normalizePath(tv::joinPath(currentDir, name)),
                                      tv::normalizePath(tv::joinPath(currentDir, pattern))};
    if (in.ConsumeBool()) directories.erase(tv::normalizePath(tv::joinPath(currentDir, name)));
    std::set<std::string> files;
    if (in.ConsumeBool()) files.insert(tv::normalizePath(tv::joinPath(currentDir, name)));
    if (in.ConsumeBool()) files.insert(tv::normalizePath(tv::joinPath(currentDir, pattern)));
    // Keeps a path from being both kinds, as the probe would call it a directory while the checks
    // still counted it as a file.
    for (const std::string& d : directories)
        files.erase(d);
    checkInterpret(name, currentDir, pattern, directories, files);
    // The same text with a slash at its end, to reach the handling of names typed as directories.
    checkInterpret(name + "/", currentDir, pattern, directories, files);
    checkInterpret(pattern, currentDir, pattern, directories, files);
    checkShown(name);
    checkListed(name, currentDir);

    std::vector<tv::DirEntry> entries;
    for (const std::string* n : {&name, &pattern, &other}) {
        tv::DirEntry e;
        e.name = *n;
        e.directory = in.ConsumeBool();
        entries.push_back(e);
    }
    // Added last and always present, so every run has an entry that must sort into the final
    // group.
    entries.push_back({"..", true, 0, 0});
    checkListingOrder(entries);
    return 0;
}
