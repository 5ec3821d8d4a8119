/*
 * Covers the file-name and directory logic that works without a screen: pattern matching, listing,
 * path arithmetic, the default extension, the reading of typed or listed names, and the info line.
 * Only the listing tests touch the real file system, through TempDir or fixed paths; name
 * interpretation gets a probe function that answers from two sets, so its results do not depend on
 * the machine. Typed text goes through interpretName, which may add an extension or see a pattern,
 * while a listed entry goes through entryAction, which keeps its bytes.
 */
#include "tv/dir_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// A temporary directory removed again at the end of the test.
class TempDir {
public:
    TempDir() {
        // The process id keeps parallel test runs apart, and the counter keeps apart several
        // directories within one process.
        path_ = fs::temp_directory_path() /
                ("kestrova_dir_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }
    void file(const std::string& name, std::size_t size = 0) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << std::string(size, 'x');
    }
    void dir(const std::string& name) const { fs::create_directories(path_ / name); }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

// Uses shown() and not name, so directories carry a trailing slash in the expected lists while
// ".." stays bare.
std::vector<std::string> shownNames(const std::vector<tv::DirEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e.shown());
    return out;
}

} // namespace

// The pattern has to cover the whole name. For abcbc against a*bc, stopping at the first bc leaves
// another bc over, so the star has to cover the first one and let the second one match.
TEST(DirListing, PatternMatchingIgnoresCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"RUN1.KV4", "*.KV4", true},
        {"run1.kv4", "*.KV4", true},
        {"x.Kv4", "*.kv4", true},
        {"run1.kv4.bak", "*.KV4", false},
        {"run1.kv", "*.KV4", false},
        {".KV4", "*.KV4", true},
        {"a", "?", true},
        {"ab", "?", false},
        {"abc", "a*c", true},
        {"abcbc", "a*bc", true},
        {"abcb", "a*bc", false},
        {"", "*", true},
        {"anything", "*", true},
        {"t1.kv4", "t?.*", true},
        {"t12.kv4", "t?.*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

// The pattern filters files but not directories, so zeta stays although it does not match *.KV4.
// Names starting with a dot are left out except "..", a link to a directory counts as a directory,
// and a link whose target is missing is dropped even though its name matches.
TEST(DirListing, FilesThenDirectoriesThenParentSortedWithoutCase) {
    TempDir tmp;
    tmp.file("b.kv4", 3);
    tmp.file("A.KV4", 573);
    tmp.file("c.Kv4");
    tmp.file("notes.txt");
    tmp.file(".hidden.kv4");
    tmp.dir("zeta");
    tmp.dir("Alpha");
    tmp.dir("beta.kv4");
    tmp.dir(".git");
    fs::create_symlink(tmp.str() + "/zeta", tmp.str() + "/link");
    fs::create_symlink(tmp.str() + "/missing", tmp.str() + "/dangling.kv4");

    auto entries = tv::listDirectory(tmp.str(), "*.KV4");
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(shownNames(*entries),
              (std::vector<std::string>{"A.KV4", "b.kv4", "c.Kv4", "Alpha/", "beta.kv4/", "link/",
                                        "zeta/", ".."}));
    // Details are read into a copy, because readEntryDetails fills in the entry it is given.
    tv::DirEntry first = (*entries)[0];
    ASSERT_TRUE(tv::readEntryDetails(tmp.str(), first));
    EXPECT_EQ(first.size, 573u);
    EXPECT_GT(first.modified, 0);
    tv::DirEntry parent = entries->back();
    EXPECT_TRUE(tv::readEntryDetails(tmp.str(), parent));
    tv::DirEntry gone{"gone.kv4", false, 0, 0};
    EXPECT_FALSE(tv::readEntryDetails(tmp.str(), gone));
}

TEST(DirListing, RootHasNoParentAndAMissingDirectoryCannotBeListed) {
    auto root = tv::listDirectory("/", "*.KV4");
    ASSERT_TRUE(root.has_value());
    for (const auto& e : *root)
        EXPECT_NE(e.name, "..");
    EXPECT_FALSE(tv::listDirectory("/no/such/directory/here", "*.KV4").has_value());
}

// The paths need not exist, as only the text is worked on. A .. removes the component before it,
// stops at the root, and is kept where a relative path has nothing left to remove, so a/../..
// comes out as .. alone.
TEST(DirListing, PathsAreNormalisedLexically) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/a/b/../c", "/a/c"},
        {"/a/./b//c/", "/a/b/c"},
        {"/..", "/"},
        {"/a/..", "/"},
        {"/", "/"},
        {"a/../..", ".."},
        {"", "."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::normalizePath(c.in), c.out) << c.in;
    EXPECT_EQ(tv::joinPath("/home/u", "RUN1"), "/home/u/RUN1");
    EXPECT_EQ(tv::joinPath("/", "RUN1"), "/RUN1");
    EXPECT_EQ(tv::joinPath("/home/u", "/tmp/x"), "/tmp/x");
    EXPECT_EQ(tv::parentPath("/a/b"), "/a");
    EXPECT_EQ(tv::parentPath("/a"), "/");
    EXPECT_EQ(tv::lastComponent("/a/b.kv4"), "b.kv4");
}

// Only a dot inside the last component, and not at its start, counts as an extension: /d.x/RUN1
// and .profile both get .KV4, while a.b.c is left alone.
TEST(DirListing, TheDefaultExtensionIsAddedOnlyWhenTheNameHasNone) {
    struct Case {
        const char* name;
        const char* out;
    };
    const Case cases[] = {
        {"RUN1", "RUN1.KV4"},           {"run1.kv4", "run1.kv4"},     {"RUN1.TXT", "RUN1.TXT"},
        {"/d.x/RUN1", "/d.x/RUN1.KV4"}, {".profile", ".profile.KV4"}, {"a.b.c", "a.b.c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::withDefaultExtension(c.name, "*.KV4"), c.out) << c.name;
    EXPECT_EQ(tv::patternExtension("*.KV4"), ".KV4");
    EXPECT_EQ(tv::patternExtension("*.*"), "");
    EXPECT_EQ(tv::patternExtension("*"), "");
    EXPECT_EQ(tv::withDefaultExtension("RUN1", "*"), "RUN1");
}

TEST(DirListing, FileNameValidity) {
    EXPECT_TRUE(tv::validFileName("RUN1.KV4"));
    EXPECT_TRUE(tv::validFileName("with blank.kv4"));
    EXPECT_FALSE(tv::validFileName(""));
    EXPECT_FALSE(tv::validFileName(".."));
    EXPECT_FALSE(tv::validFileName("bad\x01name"));
    EXPECT_FALSE(tv::validFileName(std::string(256, 'a')));
    EXPECT_TRUE(tv::validFileName(std::string(255, 'a')));
}

TEST(DirListing, TypedNamesAreInterpretedAgainstTheCurrentDirectory) {
    const std::set<std::string> dirs = {"/",           "/home",           "/home/u",
                                        "/home/u/sub", "/home/u/odd.KV4", "/home/u/w*"};
    const std::set<std::string> files = {"/home/u/q?.KV4", "/home/u/x*y.KV4", "/home/u/sub/a?",
                                         "/home/u/RUN1"};
    // Looks paths up by exact bytes, directories first; this is why Q?.KV4 is taken as a pattern
    // while q?.KV4 opens a file.
    auto probe = [&](const std::string& p) {
        if (dirs.count(p) > 0) return tv::PathKind::Directory;
        return files.count(p) > 0 ? tv::PathKind::File : tv::PathKind::Missing;
    };
    using K = tv::NameAction;
    struct Case {
        const char* typed;
        K::Kind kind;
        const char* path;
        const char* pattern;
    };
    const Case cases[] = {
        {"RUN1", K::OpenFile, "/home/u/RUN1.KV4", ""}, // the extension even where RUN1 exists
        {"  run2.kv4 ", K::OpenFile, "/home/u/  run2.kv4", ""}, // leading blanks belong to the name
        {" lead", K::OpenFile, "/home/u/ lead.KV4", ""},
        {"sub/RUN1", K::OpenFile, "/home/u/sub/RUN1.KV4", ""},
        {"/tmp2/x", K::InvalidDirectory, "", ""},
        {"nodir/RUN1", K::InvalidDirectory, "", ""},
        {"sub", K::ChangeDirectory, "/home/u/sub", ""},
        {"sub/", K::ChangeDirectory, "/home/u/sub", ""},
        {"..", K::ChangeDirectory, "/home", ""},
        {"/", K::ChangeDirectory, "/", ""},
        {"odd", K::ChangeDirectory, "/home/u/odd.KV4", ""},
        {"nothere/", K::InvalidDirectory, "", ""},
        {"*.TXT", K::ChangePattern, "/home/u", "*.TXT"},
        {"sub/R*", K::ChangePattern, "/home/u/sub", "R*"},
        {"q?.KV4", K::OpenFile, "/home/u/q?.KV4", ""}, // a file of that name is that file
        {"x*y.KV4", K::OpenFile, "/home/u/x*y.KV4", ""},
        {"sub/a?", K::OpenFile, "/home/u/sub/a?", ""},
        {"Q?.KV4", K::ChangePattern, "/home/u", "Q?.KV4"}, // not exactly its name
        {"q?", K::ChangePattern, "/home/u", "q?"},
        {"w*", K::ChangeDirectory, "/home/u/w*", ""},
        {"w*/RUN2", K::OpenFile, "/home/u/w*/RUN2.KV4", ""},
        {"nodir/*.KV4", K::InvalidDirectory, "", ""},
        {"s*/x", K::InvalidDirectory, "", ""},
        {"", K::InvalidName, "", ""},
        {"   ", K::InvalidName, "", ""},
        {"bad\x02", K::InvalidName, "", ""},
        {"nodir/bad\x02", K::InvalidDirectory, "", ""},
    };
    const std::string longest(251, 'a'); // 255 with the extension: still a name
    // 251 characters plus the four of .KV4 make 255, so the length limit applies to the name after
    // the extension is added; one more gives 256 and fails.
    EXPECT_EQ(tv::interpretName(longest, "/home/u", "*.KV4", probe).kind, K::OpenFile);
    EXPECT_EQ(tv::interpretName(longest + "a", "/home/u", "*.KV4", probe).kind, K::InvalidName);
    for (const Case& c : cases) {
        K action = tv::interpretName(c.typed, "/home/u", "*.KV4", probe);
        EXPECT_EQ(action.kind, c.kind) << c.typed;
        EXPECT_EQ(action.path, c.path) << c.typed;
        EXPECT_EQ(action.pattern, c.pattern) << c.typed;
    }
}

// Nothing typed is involved, so wildcards, control characters and blanks are kept as they are. The
// name .. is the exception and leads to the parent.
TEST(DirListing, AListedEntryIsTakenByItsOwnBytes) {
    using K = tv::NameAction;
    struct Case {
        tv::DirEntry entry;
        K::Kind kind;
        const char* path;
    };
    const Case cases[] = {
        {{"a日b.KV4", false, 0, 0}, K::OpenFile, "/home/u/a日b.KV4"},
        {{" lead.KV4", false, 0, 0}, K::OpenFile, "/home/u/ lead.KV4"},
        {{"trail.KV4  ", false, 0, 0}, K::OpenFile, "/home/u/trail.KV4  "},
        {{"q?.KV4", false, 0, 0}, K::OpenFile, "/home/u/q?.KV4"},
        {{"README", false, 0, 0}, K::OpenFile, "/home/u/README"}, // no extension added
        {{"caf\xE9.KV4", false, 0, 0}, K::OpenFile, "/home/u/caf\xE9.KV4"},
        {{"bell\x07.KV4", false, 0, 0}, K::OpenFile, "/home/u/bell\x07.KV4"},
        {{"d*r", true, 0, 0}, K::ChangeDirectory, "/home/u/d*r"},
        {{"..", true, 0, 0}, K::ChangeDirectory, "/home"},
    };
    for (const Case& c : cases) {
        const K action = tv::entryAction(c.entry, "/home/u");
        EXPECT_EQ(action.kind, c.kind) << c.entry.name;
        EXPECT_EQ(action.path, c.path) << c.entry.name;
    }
    EXPECT_EQ(tv::entryAction({"x.KV4", false, 0, 0}, "/").path, "/x.KV4");
}

TEST(DirListing, InfoLineShowsNameSizeDateAndTime) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 11 is December.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 22;
    t.tm_hour = 14;
    t.tm_min = 5;
    EXPECT_EQ(tv::formatDate(t), "Dec 22, 2026");
    EXPECT_EQ(tv::formatTime(t), "2:05pm");
    t.tm_hour = 0;
    EXPECT_EQ(tv::formatTime(t), "12:05am");
    t.tm_hour = 12;
    tv::DirEntry file{"RUN1.KV4", false, 573, 0};
    // The date and time are pushed to the right edge: 8 characters of name, 12 blanks, 573, two
    // blanks and 20 for date and time fill the 45.
    EXPECT_EQ(tv::entryInfoLine(file, t, 45), "RUN1.KV4            573  Dec 22, 2026 12:05pm");
    tv::DirEntry dir{"sub", true, 0, 0};
    EXPECT_EQ(tv::entryInfoLine(dir, t, 45), "sub/          Directory  Dec 22, 2026 12:05pm");
    EXPECT_EQ(tv::entryInfoLine(file, t, 10), "RUN1.KV4"); // too narrow for more than the name
    EXPECT_EQ(tv::entryInfoLine(file, t, 5), "RUN1.");
    // The end of the path is the useful part, so three dots and the last nine characters make up
    // the 12.
    EXPECT_EQ(tv::fitPathLeft("/home/user/results/*.KV4", 12), "...lts/*.KV4");
    EXPECT_EQ(tv::fitPathLeft("/a/*.KV4", 12), "/a/*.KV4");
}
