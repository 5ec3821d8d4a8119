// The file dialog: a name with its history, the matching files and the directories of the
// current directory, the requested buttons, and an information pane.
#pragma once

#include "tv/dialog.h"
#include "tv/dir_listing.h"
#include "tv/list_viewer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class InputLine;
class Button;

// Button options.
inline constexpr std::uint16_t fdOKButton = 0x0001;   // "O~K~"
inline constexpr std::uint16_t fdOpenButton = 0x0002; // "~O~pen"

// Command of the Open button; it ends the dialog like OK.
inline constexpr std::uint16_t cmFileOpen = 72;
// Broadcast by the file list when its focused entry changes; infoPtr is the DirEntry.
inline constexpr std::uint16_t cmFileFocused = 71;

inline constexpr int fileDialogWidth = 49;
inline constexpr int fileDialogHeight = 19;

// The list of entries of the current directory, in two columns.
class FileList : public ListViewer {
public:
    FileList(const Rect& bounds, ScrollBar* hScrollBar);
    void setEntries(std::vector<DirEntry> entries);
    const std::vector<DirEntry>& entries() const { return entries_; }
    const DirEntry* focusedEntry() const;

    std::string getText(int item, int width) const override;
    void setState(std::uint16_t flags, bool enable) override;

protected:
    void focusChanged() override;

private:
    std::vector<DirEntry> entries_;
};

// Two rows at the bottom: the directory with the pattern, and the focused entry.
class FileInfoPane : public View {
public:
    explicit FileInfoPane(const Rect& bounds);
    void show(std::string directoryAndPattern, std::optional<DirEntry> entry);
    void draw(Canvas& canvas) override;
    const std::string& directoryLine() const { return directory_; }

private:
    std::string directory_;
    std::optional<DirEntry> entry_;
};

class FileDialog : public Dialog {
public:
    // wildcard is the file pattern ("*.KV4"), title and inputLabel CP437 texts, options
    // fdOKButton and/or fdOpenButton (Cancel is always there), historyId the history list
    // of the name. The dialog starts in the process's current directory; the caller sets
    // helpCtx.
    FileDialog(const std::string& wildcard, std::string title, const std::string& inputLabel,
               std::uint16_t options, std::uint8_t historyId);

    // The full path of the chosen file (file-system bytes); before a file was chosen (a
    // cancelled dialog), the name in the input line expanded the same way. A name the list
    // put into the input line, unchanged since, is the listed entry's own bytes; a typed
    // name is its CP437 text as UTF-8.
    std::string getFileName() const;

    const std::string& directory() const { return directory_; }
    const std::string& pattern() const { return pattern_; }
    InputLine* nameLine() const { return name_; }
    FileList* fileList() const { return list_; }
    FileInfoPane* infoPane() const { return info_; }

    // Changes the directory shown; false (and nothing changes) when it cannot be read.
    bool changeDirectory(const std::string& path);

    // OK and Open check the name first: a directory or a pattern is opened and the dialog
    // stays; a bad name gives its message; a file name ends the dialog.
    void handleEvent(Event& event) override;

private:
    // The entry whose shown name the list last put into the input line.
    struct Listed {
        std::string text; // as shown (CP437)
        DirEntry entry;
        std::string directory;
    };

    bool accept();
    bool nameFromList() const;
    NameAction typedAction() const; // the input line read as a typed name
    NameAction resolveName() const; // the listed entry's, or the typed name's
    void showEntryName(const DirEntry& entry);
    void showPattern();
    void showMessage(const char* text);
    void updateInfo();

    std::string defaultPattern_;
    std::string pattern_; // file-system bytes, like the directory
    std::string directory_;
    std::string fileName_;
    std::uint16_t defaultCommand_;
    std::optional<Listed> listed_;
    InputLine* name_ = nullptr;
    FileList* list_ = nullptr;
    FileInfoPane* info_ = nullptr;
};

} // namespace tv
