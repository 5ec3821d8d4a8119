// The file dialog through the headless terminal: listing, navigation, the extension rule,
// full paths, bad names, buttons, history and help context.
#include "support/tv_harness.h"

#include "tv/commands.h"
#include "tv/cp437.h"
#include "tv/file_dialog.h"
#include "tv/input_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace tv;
namespace fs = std::filesystem;

namespace {

// Each test gets its own directory tree and headless application. open() puts a dialog on that
// application's desktop, the test queues keys, clicks and checkpoints on h.term, and run() then
// plays them while the dialog executes. Checkpoints are the place to look at the screen or at
// values in mid-run; final results are read after run() returns. The list helpers read through the
// dialog pointer, so open() has to come first.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short, so the info pane shows the whole path.
        static int counter = 0;
        dir = (fs::temp_directory_path() /
               ("kfd" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                  .string();
        fs::create_directories(dir + "/sub");
        fs::create_directories(dir + "/Alpha");
        // With the pattern *.KV4 the top directory lists five entries: RUN1.KV4, run2.kv4, Alpha/,
        // sub/ and the parent. Key counts in the tests below rest on this order, so another
        // matching file here would shift them.
        write("RUN1.KV4", 573);
        write("run2.kv4", 10);
        write("notes.txt", 1);
        write("sub/inner.KV4", 573);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, std::size_t size) const {
        std::ofstream(dir + "/" + name, std::ios::binary) << std::string(size, 'x');
    }

    // A dialog on the desktop, showing the test directory.
    FileDialog& open(std::uint16_t options = fdOKButton, const char* title = "Save Results As",
                     const char* label = "Save File Name") {
        auto owned = std::make_unique<FileDialog>("*.KV4", title, label, options, 1);
        dialog = owned.get();
        dialog->helpCtx = 1028;
        EXPECT_TRUE(dialog->changeDirectory(dir));
        h.desktop().insert(std::move(owned));
        return *dialog;
    }
    std::uint16_t run() { return h.exec(*dialog); }

    // The shown names of the list's first column, top to bottom (trailing blanks cut).
    std::vector<std::string> listColumn(const ScreenBuffer& screen) const {
        std::vector<std::string> out;
        // Rows are in screen coordinates, so the list's origin is made global first. Each name
        // starts one cell in from the column's edge and is read over 13 cells; rowText gives one
        // byte per cell, so columns can be used as string offsets.
        Point o = dialog->fileList()->makeGlobal({0, 0});
        for (int row = 0; row < dialog->fileList()->size().y; ++row) {
            std::string cell =
                screen.rowText(o.y + row).substr(static_cast<std::size_t>(o.x) + 1, 13);
            // find_last_not_of gives npos for an all-blank cell, and npos + 1 wraps to 0, so the
            // whole string is erased and the row is skipped.
            cell.erase(cell.find_last_not_of(' ') + 1);
            if (!cell.empty()) out.push_back(cell);
        }
        return out;
    }
    std::string infoRow(const ScreenBuffer& screen, int row) const {
        Point o = dialog->infoPane()->makeGlobal({0, 0});
        std::string text = screen.rowText(o.y + row).substr(
            static_cast<std::size_t>(o.x) + 1,
            static_cast<std::size_t>(dialog->infoPane()->size().x) - 2);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    tvtest::HeadlessApp h;
    std::string dir;
    // Not owned: the desktop inside h holds the dialog. It stays null until open() is called.
    FileDialog* dialog = nullptr;
};

} // namespace

TEST_F(FileDialogTest, ListsMatchingFilesWhateverTheirCaseThenDirectoriesAndParent) {
    open();
    std::vector<std::string> names;
    std::string info0, info1;
    h.term
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            names = listColumn(screen);
            info0 = infoRow(screen, 0);
            info1 = infoRow(screen, 1);
        })
        .key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
    EXPECT_EQ(names, (std::vector<std::string>{"RUN1.KV4", "run2.kv4", "Alpha/", "sub/", ".."}));
    EXPECT_EQ(info0, dir + "/*.KV4");
    EXPECT_EQ(info1.rfind("RUN1.KV4", 0), 0u) << info1;
    EXPECT_NE(info1.find(" 573  "), std::string::npos) << info1;
    EXPECT_EQ(dialog->nameLine()->text(), "*.KV4");
}

// The returned path is normalised: the fourth case climbs out of the test directory and back in
// through its name, then drops the ./ step and gains .KV4.
TEST_F(FileDialogTest, ANameWithoutExtensionGetsThePatternsAndTheFullPathIsReturned) {
    struct Case {
        std::string typed;
        std::string path;
    };
    const Case cases[] = {
        {"RUN3", dir + "/RUN3.KV4"},
        {"keep.kv4", dir + "/keep.kv4"},
        {"sub/NEXT", dir + "/sub/NEXT.KV4"},
        {"../" + fs::path(dir).filename().string() + "/./back", dir + "/back.KV4"},
        {"RUN1", dir + "/RUN1.KV4"}, // an existing file: the caller decides what to do
    };
    for (const Case& c : cases) {
        // A new application for each case starts with an empty history, so exactly one entry is
        // expected afterwards.
        tvtest::HeadlessApp fresh;
        auto owned = std::make_unique<FileDialog>("*.KV4", "Save Results As", "Save File Name",
                                                  fdOKButton, 1);
        auto* d = owned.get();
        ASSERT_TRUE(d->changeDirectory(dir));
        fresh.desktop().insert(std::move(owned));
        fresh.term.text(c.typed).key(kbEnter);
        EXPECT_EQ(fresh.exec(*d), cmOK) << c.typed;
        EXPECT_EQ(d->getFileName(), c.path) << c.typed;
        // The history keeps the text as typed, such as RUN3, and not the expanded path.
        EXPECT_EQ(fresh.app->history.entries(1), std::vector<std::string>{c.typed});
    }
}

TEST_F(FileDialogTest, MovingThroughTheListCopiesTheNameAndEnterOpensDirectories) {
    open();
    std::vector<std::string> typed;
    std::vector<std::string> dirs;
    auto record = [&](const ScreenBuffer&, const CursorState&) {
        typed.push_back(dialog->nameLine()->text());
        dirs.push_back(dialog->directory());
    };
    // Three Downs from RUN1.KV4 pass run2.kv4 and Alpha/ to reach sub/. Opening a directory puts
    // the pattern back into the name line but leaves the keyboard in the list, so End and Enter go
    // on working there. The last Enter takes the focused RUN1.KV4 although the line shows *.KV4.
    h.term
        .key(kbTab) // into the list: RUN1.KV4
        .checkpoint(record)
        .keys({kbDown, kbDown, kbDown}) // sub/
        .checkpoint(record)
        .key(kbEnter) // opens sub
        .checkpoint(record)
        .key(kbEnd) // ..
        .checkpoint(record)
        .key(kbEnter) // back up
        .checkpoint(record)
        .key(kbEnter); // RUN1.KV4 again: chosen
    EXPECT_EQ(run(), cmOK);
    EXPECT_EQ(typed, (std::vector<std::string>{"RUN1.KV4", "sub/", "*.KV4", "..", "*.KV4"}));
    EXPECT_EQ(dirs, (std::vector<std::string>{dir, dir, dir + "/sub", dir + "/sub", dir}));
    EXPECT_EQ(dialog->getFileName(), dir + "/RUN1.KV4");
}

TEST_F(FileDialogTest, TypedDirectoriesAndWildcardsChangeWhatIsShown) {
    open();
    std::vector<std::string> shown;
    std::vector<std::string> names;
    auto record = [&](const ScreenBuffer& screen, const CursorState&) {
        shown.push_back(infoRow(screen, 0));
        names = listColumn(screen);
    };
    // Typed text replaces what the line held, so sub is read as sub and not as an addition to
    // *.KV4.
    h.term.text("sub")
        .key(kbEnter)
        .checkpoint(record)
        .text("..")
        .key(kbEnter)
        .checkpoint(record)
        .text("*.TXT")
        .key(kbEnter)
        .checkpoint(record)
        .text("RUN9")
        .key(kbEnter);
    EXPECT_EQ(run(), cmOK);
    EXPECT_EQ(shown,
              (std::vector<std::string>{dir + "/sub/*.KV4", dir + "/*.KV4", dir + "/*.TXT"}));
    EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "Alpha/", "sub/", ".."}));
    // The caller's pattern still gives the extension.
    EXPECT_EQ(dialog->getFileName(), dir + "/RUN9.KV4");
}

TEST_F(FileDialogTest, BadDirectoriesAndNamesGiveTheirMessagesAndTheDialogStays) {
    open();
    std::vector<bool> dirMessage, nameMessage;
    auto record = [&](const ScreenBuffer& screen, const CursorState&) {
        dirMessage.push_back(tvtest::hasText(screen, "Invalid drive or directory."));
        nameMessage.push_back(tvtest::hasText(screen, "Invalid file name."));
    };
    // Each refused name takes two Enters: the first submits it and brings up the message box, the
    // second presses OK there and returns to the dialog.
    h.term.text("nodir/RUN1")
        .key(kbEnter)
        .checkpoint(record)
        .key(kbEnter) // OK in the message box
        .checkpoint(record)
        .text("   ")
        .key(kbEnter)
        .checkpoint(record)
        .key(kbEnter)
        .text("nodir/")
        .key(kbEnter)
        .checkpoint(record)
        .key(kbEnter)
        .checkpoint(record)
        .key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
    // Positions 0 and 3 are the two missing directories, position 2 the blank name; positions 1
    // and 4 show that the box is gone after OK.
    EXPECT_EQ(dirMessage, (std::vector<bool>{true, false, false, true, false}));
    EXPECT_EQ(nameMessage, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(dialog->directory(), dir);
}

TEST_F(FileDialogTest, AnUnreadableDirectoryIsRefusedAndTheOldOneKept) {
    open();
    EXPECT_FALSE(dialog->changeDirectory(dir + "/gone"));
    EXPECT_EQ(dialog->directory(), dir);
    EXPECT_EQ(dialog->fileList()->range(), 5);
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every directory";
    fs::create_directories(dir + "/locked");
    fs::permissions(dir + "/locked", fs::perms::none);
    bool message = false;
    h.term.text("locked")
        .key(kbEnter)
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            message = tvtest::hasText(screen, "Invalid drive or directory.");
        })
        .key(kbEnter)
        .key(kbEsc);
    run();
    // Access is given back before anything else, since remove_all in TearDown has to look into the
    // directory to delete it.
    fs::permissions(dir + "/locked", fs::perms::owner_all);
    EXPECT_TRUE(message);
    EXPECT_EQ(dialog->directory(), dir);
}

TEST_F(FileDialogTest, TheRequestedButtonsAreShownAndOpenEndsTheDialogToo) {
    open(fdOKButton | fdOpenButton, "Retrieve Results", "File Name");
    bool ok = false, openButton = false, cancel = false, label = false;
    h.term
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            ok = tvtest::hasText(screen, "  OK  ");
            openButton = tvtest::hasText(screen, " Open ");
            cancel = tvtest::hasText(screen, "Cancel");
            label = tvtest::hasText(screen, " File Name ");
        })
        .text("run2.kv4")
        .key(altCode('o'));
    // Alt+O ends the dialog with the Open button's own command and not cmOK, so a caller offering
    // both buttons has to accept either.
    EXPECT_EQ(run(), cmFileOpen);
    EXPECT_TRUE(ok && openButton && cancel && label);
    EXPECT_EQ(dialog->getFileName(), dir + "/run2.kv4");

    tvtest::HeadlessApp other;
    auto* saveDialog = other.desktop().make<FileDialog>("*.KV4", "Save Results As",
                                                        "Save File Name", fdOKButton, 1);
    bool hasOpen = true;
    other.term
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            hasOpen = tvtest::hasText(screen, "Open");
        })
        .key(kbEsc);
    other.exec(*saveDialog);
    EXPECT_FALSE(hasOpen);
}

TEST_F(FileDialogTest, CancelLeavesTheTypedNameExpandedAndRecordsNoHistory) {
    open();
    h.term.text("RUN5").key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
    // After Cancel the typed name can still be asked for and gets the same extension and path as
    // an accepted one; only the history is left untouched.
    EXPECT_EQ(dialog->getFileName(), dir + "/RUN5.KV4");
    EXPECT_EQ(h.app->history.count(1), 0u);
}

TEST_F(FileDialogTest, ADoubleClickOnAFileChoosesItAndAClickCopiesIt) {
    open();
    std::string typed;
    h.term.checkpoint([](const ScreenBuffer&, const CursorState&) {});
    // The list's second row holds run2.kv4.
    Point second = dialog->fileList()->makeGlobal({2, 1});
    // The first click focuses the row and copies the name; the second hits the same cell after
    // only wait(100) and so makes a double click, which ends the dialog with cmOK.
    h.term.click(second)
        .checkpoint(
            [&](const ScreenBuffer&, const CursorState&) { typed = dialog->nameLine()->text(); })
        .wait(100)
        .click(second);
    EXPECT_EQ(run(), cmOK);
    EXPECT_EQ(typed, "run2.kv4");
    EXPECT_EQ(dialog->getFileName(), dir + "/run2.kv4");
}

TEST_F(FileDialogTest, TheHistoryDropsDownTheNamesOfItsOwnNumberNewestFirst) {
    h.app->history.add(1, "OLD1");
    h.app->history.add(1, "OLD2");
    h.app->history.add(2, "OTHER");
    open();
    // Both flags start at the value that would fail, so a checkpoint that is not reached shows up.
    bool dropped = false, other = true;
    std::vector<std::string> afterEsc;
    h.term
        .key(kbDown) // in the input line: drops the list down
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            auto first = tvtest::findText(screen, "OLD2");
            auto second = tvtest::findText(screen, "OLD1");
            dropped = first && second && first->y + 1 == second->y;
            other = tvtest::hasText(screen, "OTHER");
        })
        .key(kbEsc) // closes the list only
        .checkpoint([&](const ScreenBuffer&, const CursorState&) {
            afterEsc.push_back(dialog->nameLine()->text());
        })
        .click(dialog->makeGlobal({32, 3})) // the ▐↓▌ button
        .keys({kbDown, kbEnter})            // OLD1
        .checkpoint([&](const ScreenBuffer&, const CursorState&) {
            afterEsc.push_back(dialog->nameLine()->text());
        })
        .key(kbEnter);
    EXPECT_EQ(run(), cmOK);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(other);
    // Esc in the dropped list leaves the line as it was. Dropped down again, the list starts on
    // OLD2, so one Down reaches OLD1 and Enter copies it into the line without ending the dialog.
    EXPECT_EQ(afterEsc, (std::vector<std::string>{"*.KV4", "OLD1"}));
    EXPECT_EQ(dialog->getFileName(), dir + "/OLD1.KV4");
    // Using OLD1 again moves it to the front instead of adding it twice.
    EXPECT_EQ(h.app->history.entries(1), (std::vector<std::string>{"OLD1", "OLD2"}));
}

TEST_F(FileDialogTest, EnterClosesAnEmptyHistoryList) {
    open();
    bool down = false, up = true;
    h.term
        .key(kbDown) // nothing entered before: the list is empty
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            down = tvtest::hasText(screen, "<empty>");
        })
        .key(kbEnter) // closes it; the dialog stays
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            up = tvtest::hasText(screen, "<empty>");
        })
        .key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
    EXPECT_TRUE(down);
    EXPECT_FALSE(up);
    EXPECT_EQ(dialog->nameLine()->text(), "*.KV4");
}

TEST_F(FileDialogTest, TheDialogsHelpContextHoldsInEveryPart) {
    h.app->history.add(1, "OLD1");
    open();
    std::vector<std::uint16_t> contexts;
    auto record = [&](const ScreenBuffer&, const CursorState&) {
        contexts.push_back(h.app->currentHelpCtx());
    };
    h.term.checkpoint(record)
        .key(kbDown) // history list
        .checkpoint(record)
        .key(kbEsc)
        .key(kbTab) // file list
        .checkpoint(record)
        .key(kbTab) // OK button
        .checkpoint(record)
        .key(kbEsc);
    run();
    // The four checkpoints are the name line, the history list, the file list and the OK button.
    // open() set 1028 on the dialog only, so none of these parts may report a context of its own.
    EXPECT_EQ(contexts, (std::vector<std::uint16_t>{1028, 1028, 1028, 1028}));
}

TEST_F(FileDialogTest, AFullListScrollsAColumnAtATimeWithItsScrollBar) {
    for (int i = 0; i < 30; ++i)
        write("T" + std::to_string(100 + i) + ".KV4", 1);
    open(); // 32 files, 2 directories and ..: 35 entries in columns of 9
    std::vector<std::string> firstColumn;
    int focused = -1;
    h.term.key(kbTab)
        .key(kbEnd)
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            firstColumn = listColumn(screen);
            focused = dialog->fileList()->focused();
        })
        .key(kbEsc);
    run();
    EXPECT_EQ(focused, 34);
    // Columns start at entries 0, 9, 18 and 27, so with entry 34 focused the two visible ones
    // start at 18. RUN1.KV4 and run2.kv4 sort before the T names, which puts T100 at entry 2 and
    // T116 at entry 18.
    EXPECT_EQ(dialog->fileList()->topItem(), 18); // the last two columns are shown
    EXPECT_EQ(firstColumn.front(), "T116.KV4");
    EXPECT_EQ(dialog->nameLine()->text(), "..");
}

// ---- Names are the directory's bytes ----

namespace {

// Names no PC character set shows as they are, and the plain names they could be taken for.
const std::vector<std::string> oddNames = {
    "a日b.KV4",     "ab.KV4", "日本.KV4", " lead.KV4", "lead.KV4", "q?.KV4", "x*y.KV4",
    "caf\xE9.KV4",  // Latin-1 é
    "bell\x07.KV4", // a control character
};

// Adds nine odd names to the base tree, which makes 14 entries: 11 matching files, two directories
// and the parent. Tests that need several dialogs, or an untouched history, use fresh() with their
// own application instead of the inherited h.
class OddNamesTest : public FileDialogTest {
protected:
    void SetUp() override {
        FileDialogTest::SetUp();
        for (const std::string& name : oddNames)
            write(name, name.size());
    }
    // A fresh dialog on the test directory; the script goes on `app.term`.
    FileDialog* fresh(tvtest::HeadlessApp& app) const {
        auto d = std::make_unique<FileDialog>("*.KV4", "Save Results As", "Save File Name",
                                              fdOKButton, 1);
        EXPECT_TRUE(d->changeDirectory(dir));
        // insert returns a plain pointer to the dialog; the desktop of app owns it, so it must not
        // be used after app is gone.
        return app.desktop().insert(std::move(d));
    }
    // Compares the bytes from the directory, not the shown text, because a日b.KV4 and a file really
    // named a■b.KV4 would look the same. Gives -1 if the name is not listed.
    static int indexOf(const FileDialog& d, const std::string& name) {
        const auto& entries = d.fileList()->entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST_F(OddNamesTest, EveryNameChosenInTheListIsThatFileByItsOwnBytes) {
    for (const std::string& name : oddNames) {
        SCOPED_TRACE(name);
        tvtest::HeadlessApp app;
        FileDialog* d = fresh(app);
        const int index = indexOf(*d, name);
        ASSERT_GE(index, 0);
        std::string line, info;
        app.term.key(kbTab);
        for (int i = 0; i < index; ++i)
            app.term.key(kbDown);
        app.term
            .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
                line = d->nameLine()->text();
                // The pane's second row starts with the name. Twelve cells are enough here, as the
                // longest shown names take nine.
                Point o = d->infoPane()->makeGlobal({1, 1});
                info = screen.rowText(o.y).substr(static_cast<std::size_t>(o.x), 12);
            })
            .key(kbEnter);
        EXPECT_EQ(app.exec(*d), cmOK);
        EXPECT_EQ(d->getFileName(), dir + "/" + name);
        // What the line and the pane show is the name as the PC set can show it, whole.
        EXPECT_EQ(line, shownFromUtf8(name));
        // One byte per character cell: 日本.KV4 is ten bytes on disk but six in the line.
        EXPECT_EQ(line.size(), shownFromUtf8(name).size());
        EXPECT_EQ(info.substr(0, line.size()), line);
    }
}

TEST_F(OddNamesTest, TheListShowsAStandInWhereThePcSetHasNoFormAndDropsNothing) {
    open();
    std::vector<std::string> shown;
    h.term
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            // The 14 entries fill two columns of nine rows, the second only in part. Columns are
            // 15 cells apart and names begin one cell in. Empty rows are recorded as empty
            // strings, which does not matter because the check only looks for expected names.
            for (int column = 0; column < 2; ++column) {
                Point o = dialog->fileList()->makeGlobal({column * 15 + 1, 0});
                for (int row = 0; row < dialog->fileList()->size().y; ++row) {
                    std::string cell =
                        screen.rowText(o.y + row).substr(static_cast<std::size_t>(o.x), 13);
                    cell.erase(cell.find_last_not_of(' ') + 1);
                    shown.push_back(cell);
                }
            }
        })
        .key(kbEsc);
    run();
    // "a\xFE" "b" ends the escape before the b, not a missing comma.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    for (const char* expected : {"a\xFE"
                                 "b.KV4",
                                 "\xFE\xFE.KV4", " lead.KV4", "q?.KV4", "x*y.KV4", "caf\xFE.KV4",
                                 "bell\xFE.KV4", "ab.KV4", "lead.KV4"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << expected;
}

TEST_F(OddNamesTest, TypedNamesAreConvertedOnceAndKeepTheirLeadingBlanks) {
    struct Case {
        std::string typed; // CP437, as the keys give it
        std::string path;  // what the dialog returns
    };
    // The file need not exist, since the dialog only builds the path. Typed bytes are CP437, so
    // 0xE1 0xE0 become the letters ß and α in UTF-8, each two bytes long. Trailing blanks are cut
    // and leading ones kept, so the third and fifth cases lead to two different files.
    const Case cases[] = {
        {"q?.KV4", dir + "/q?.KV4"}, // a file of that name: not a pattern
        {"x*y.KV4", dir + "/x*y.KV4"},
        {" lead", dir + "/ lead.KV4"},
        {" lead.KV4", dir + "/ lead.KV4"},
        {"lead.KV4  ", dir + "/lead.KV4"},
        {"caf\x82", dir + "/café.KV4"}, // é typed: UTF-8 on disk, not the Latin-1 file
        {"\xE1\xE0", dir + "/ßα.KV4"},
        {"a\xFE"
         "b.KV4",
         dir + "/a■b.KV4"}, // the stand-in typed is a real ■
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        tvtest::HeadlessApp app;
        FileDialog* d = fresh(app);
        app.term.text(c.typed).key(kbEnter);
        EXPECT_EQ(app.exec(*d), cmOK);
        EXPECT_EQ(d->getFileName(), c.path);
    }
}

TEST_F(OddNamesTest, AWildcardNameWithoutSuchAFileIsStillAPattern) {
    open();
    std::vector<std::string> names;
    h.term.text("z?.KV4")
        .key(kbEnter)
        .checkpoint(
            [&](const ScreenBuffer& screen, const CursorState&) { names = listColumn(screen); })
        .key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
    // No file called z?.KV4 exists, so the text becomes the new pattern. Nothing matches it, yet
    // the directories and the parent stay listed.
    EXPECT_EQ(dialog->pattern(), "z?.KV4");
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha/", "sub/", ".."}));
}

TEST_F(OddNamesTest, AListedNameEditedOrLeftBehindIsReadAsTyped) {
    // Chosen in the list, then changed in the line: the typed text counts.
    {
        tvtest::HeadlessApp app;
        FileDialog* d = fresh(app);
        app.term.key(kbTab);
        for (int i = 0; i < indexOf(*d, oddNames[0]); ++i)
            app.term.key(kbDown);
        // Choosing put a■b.KV4 into the line. End and Backspace take off the 4 and X replaces it,
        // which cuts the tie to the listed file: the 0xFE is now read as a typed ■, and .KVX
        // counts as an extension, so none is added.
        app.term.key(kbShiftTab, kbShiftState).key(kbEnd).key(kbBack).text("X").key(kbEnter);
        EXPECT_EQ(app.exec(*d), cmOK);
        EXPECT_EQ(d->getFileName(), dir + "/a■b.KVX");
    }
    // Focused in the list, then the directory changes: the old entry is gone with it.
    {
        tvtest::HeadlessApp app;
        FileDialog* d = fresh(app);
        app.term.key(kbTab)
            .key(kbShiftTab, kbShiftState)
            .text("sub")
            .key(kbEnter)
            .text("RUN1.KV4")
            .key(kbEnter);
        EXPECT_EQ(app.exec(*d), cmOK);
        EXPECT_EQ(d->getFileName(), dir + "/sub/RUN1.KV4");
    }
}

TEST_F(OddNamesTest, CancelAfterChoosingInTheListGivesTheListedName) {
    tvtest::HeadlessApp app;
    FileDialog* d = fresh(app);
    app.term.key(kbTab);
    for (int i = 0; i < indexOf(*d, oddNames[2]); ++i)
        app.term.key(kbDown);
    app.term.key(kbEsc);
    EXPECT_EQ(app.exec(*d), cmCancel);
    // The line shows only ■■.KV4 at this point, so the real name has to come from the focused
    // entry, even after Esc.
    EXPECT_EQ(d->getFileName(), dir + "/" + oddNames[2]);
}

TEST_F(OddNamesTest, TheHistoryKeepsOnlyNamesThatComeBackAsTheSameFile) {
    // Two of these show a 0xFE and two can be typed as they are; the loop shares one application
    // so that its history builds up over the four dialogs.
    const std::string chosen[] = {oddNames[0], oddNames[3], oddNames[5], oddNames[7]};
    tvtest::HeadlessApp app;
    for (const std::string& name : chosen) {
        FileDialog* d = fresh(app);
        app.term.key(kbTab);
        for (int i = 0; i < indexOf(*d, name); ++i)
            app.term.key(kbDown);
        app.term.key(kbEnter);
        EXPECT_EQ(app.exec(*d), cmOK) << name;
        EXPECT_EQ(d->getFileName(), dir + "/" + name);
        // Removes the finished dialog from the desktop before the next one is inserted; d must not
        // be used after this.
        app.desktop().destroy(d);
    }
    // a■b and caf■ would come back as other names; " lead.KV4" and "q?.KV4" name their files.
    EXPECT_EQ(app.app->history.entries(1), (std::vector<std::string>{"q?.KV4", " lead.KV4"}));
}

TEST_F(OddNamesTest, ADirectoryChosenInTheListIsEnteredByItsOwnBytes) {
    // The three names are one with a byte that is not valid UTF-8, one with characters outside
    // CP437 and one with a leading blank. Directories of earlier rounds stay, which is why the
    // index is looked up anew for each.
    for (const std::string name : {"d\xE9r", "日本", " up"}) {
        SCOPED_TRACE(name);
        // Must exist before fresh(), which reads the directory when it points the dialog at it.
        fs::create_directories(dir + "/" + name);
        write(name + "/inner.KV4", 1);
        tvtest::HeadlessApp app;
        FileDialog* d = fresh(app);
        const int index = indexOf(*d, name);
        ASSERT_GE(index, 0);
        std::string shownDir;
        app.term.key(kbTab);
        for (int i = 0; i < index; ++i)
            app.term.key(kbDown);
        app.term.key(kbEnter)
            .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
                Point o = d->infoPane()->makeGlobal({1, 0});
                shownDir = screen.rowText(o.y).substr(static_cast<std::size_t>(o.x), 45);
            })
            .key(kbHome)
            .key(kbEnter); // inner.KV4
        EXPECT_EQ(app.exec(*d), cmOK);
        EXPECT_EQ(d->directory(), dir + "/" + name);
        EXPECT_EQ(d->getFileName(), dir + "/" + name + "/inner.KV4");
        // Only the tail of the path is searched for, as the part before it changes with each run.
        // The shown form is compared because the pane cannot show the bytes themselves.
        EXPECT_NE(shownDir.find(shownFromUtf8("/" + name + "/*.KV4")), std::string::npos)
            << shownDir;
    }
}
