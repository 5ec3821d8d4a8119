/*
 * Runs a modal dialog that lets the user pick a file by typing a name or walking through a list.
 * The list broadcasts its focused entry, and the dialog answers by copying the name into the input
 * line and refreshing the info pane. OK, Open and a choice in the list all end in accept(), which
 * turns the input line into an action: a file ends the dialog, while a directory or pattern
 * reloads the list and keeps it open. The dialog remembers which entry it last put into the line,
 * so a listed name keeps its exact bytes on disk even when its shown text differs.
 */
#include "tv/file_dialog.h"

#include "tv/application.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/cp437.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/scroll_bar.h"

#include <algorithm>
#include <filesystem>

namespace tv {

namespace {

constexpr const char* invalidDirectoryText = "Invalid drive or directory.";
constexpr const char* invalidNameText = "Invalid file name.";
constexpr int maxNameLength = 255;

// The error_code overload reports failure without throwing, for example when the current directory
// has been deleted; the root then serves as the start.
std::string startDirectory() {
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    return error ? std::string("/") : path.string();
}

} // namespace

// ---- FileList ----

FileList::FileList(const Rect& bounds, ScrollBar* hBar) : ListViewer(bounds, 2, hBar, nullptr) {}

// The entries are replaced before the range and the focus are set, so whatever these calls trigger
// already sees the new list. Pointers from an earlier focusedEntry() are invalid afterwards.
void FileList::setEntries(std::vector<DirEntry> entries) {
    entries_ = std::move(entries);
    setRange(static_cast<int>(entries_.size()));
    focusItem(0);
}

// Null for an empty list; otherwise a pointer into entries_, good only until the next setEntries.
const DirEntry* FileList::focusedEntry() const {
    if (entries_.empty()) return nullptr;
    return &entries_[static_cast<std::size_t>(focused())];
}

// The name is converted to its shown form before it is cut, so the cut counts shown characters,
// not UTF-8 bytes. A negative width gives an empty text.
std::string FileList::getText(int item, int width) const {
    std::string text = shownFromUtf8(entries_[static_cast<std::size_t>(item)].shown());
    if (static_cast<int>(text.size()) > width)
        text.resize(static_cast<std::size_t>(std::max(width, 0)));
    return text;
}

void FileList::setState(std::uint16_t flags, bool enable) {
    ListViewer::setState(flags, enable);
    // Entering the list shows its focused name in the input line.
    if ((flags & sfFocused) && enable) focusChanged();
}

// The broadcast carries a pointer into entries_, or null when the list is empty, so receivers must
// copy what they want to keep.
void FileList::focusChanged() {
    if (owner() != nullptr)
        message(owner(), evBroadcast, cmFileFocused, const_cast<DirEntry*>(focusedEntry()));
}

// ---- FileInfoPane ----

FileInfoPane::FileInfoPane(const Rect& bounds) : View(bounds) {}

// The pane holds its own copy of the entry and so does not depend on the list's storage when it is
// redrawn later.
void FileInfoPane::show(std::string directoryAndPattern, std::optional<DirEntry> entry) {
    directory_ = std::move(directoryAndPattern);
    entry_ = std::move(entry);
    drawView();
}

void FileInfoPane::draw(Canvas& canvas) {
    Attr attr = getColor(Role::InfoPane);
    canvas.fill(getExtent(), ' ', attr);
    // Leaves one blank column at each side: the dialog's pane is 47 columns wide, so its texts get
    // 45.
    int width = size().x - 2;
    canvas.text(1, 0, fitPathLeft(shownFromUtf8(directory_), width), attr, width);
    if (entry_ && size().y > 1) {
        DirEntry shown = *entry_;
        shown.name = shownFromUtf8(shown.name);
        canvas.text(1, 1, entryInfoLine(shown, localTime(shown.modified), width), attr, width);
    }
}

// ---- FileDialog ----

FileDialog::FileDialog(const std::string& wildcard, std::string aTitle,
                       const std::string& inputLabel, std::uint16_t buttonOptions,
                       std::uint8_t historyId)
    : Dialog(Rect(0, 0, fileDialogWidth, fileDialogHeight), std::move(aTitle)),
      defaultPattern_(toUtf8(wildcard)), pattern_(defaultPattern_), directory_(startDirectory()),
      defaultCommand_(
          (buttonOptions & fdOKButton) || !(buttonOptions & fdOpenButton) ? cmOK : cmFileOpen) {
    // Set before the dialog is inserted, because Group::attach reads the centring options at that
    // moment.
    options |= ofCentered;

    name_ = make<InputLine>(Rect(3, 3, 31, 4), maxNameLength);
    name_->setText(shownFromUtf8(pattern_));
    make<Label>(Rect(2, 2, 3 + hotTextWidth(inputLabel) + 1, 3), inputLabel, name_);
    make<HistoryButton>(Rect(31, 3, 34, 4), name_, historyId);

    auto* bar = make<ScrollBar>(Rect(3, 15, 34, 16));
    list_ = make<FileList>(Rect(3, 6, 34, 15), bar);
    make<Label>(Rect(2, 5, 9, 6), "~F~iles", list_);

    int y = 3;
    // OK also appears when neither button was asked for, matching the choice of defaultCommand_.
    // With both options the rows are 3 for OK, 6 for Open and 9 for Cancel, and only OK is the
    // default button.
    bool okButton = (buttonOptions & fdOKButton) || !(buttonOptions & fdOpenButton);
    if (okButton) {
        make<Button>(Rect(35, y, 46, y + 2), "O~K~", cmOK, bfDefault);
        y += 3;
    }
    if (buttonOptions & fdOpenButton) {
        make<Button>(Rect(35, y, 46, y + 2), "~O~pen", cmFileOpen, okButton ? bfNormal : bfDefault);
        y += 3;
    }
    make<Button>(Rect(35, y, 46, y + 2), "Cancel", cmCancel, bfNormal);

    info_ = make<FileInfoPane>(Rect(1, 16, 48, 18));

    // An unreadable start directory leaves the list empty without a message; the user can still
    // type another path.
    if (auto entries = listDirectory(directory_, pattern_)) list_->setEntries(std::move(*entries));
    updateInfo();
    // Comes last because Group::attach makes each selectable view current as it is inserted.
    name_->select();
}

std::string FileDialog::getFileName() const {
    if (!fileName_.empty()) return fileName_;
    NameAction action = resolveName();
    if (action.kind == NameAction::OpenFile) return action.path;
    return normalizePath(joinPath(directory_, toUtf8(name_->text())));
}

// Editing the text or moving to another directory ends the link to the listed entry; the line then
// counts as typed.
bool FileDialog::nameFromList() const {
    return listed_ && listed_->text == name_->text() && listed_->directory == directory_;
}

// Uses the pattern the dialog was opened with, not the current one: after a switch from "*.KV4" to
// "*.TXT", typing "RUN1" still means "RUN1.KV4".
NameAction FileDialog::typedAction() const {
    return interpretName(toUtf8(name_->text()), directory_, defaultPattern_, pathKindOnDisk);
}

NameAction FileDialog::resolveName() const {
    return nameFromList() ? entryAction(listed_->entry, directory_) : typedAction();
}

// The text is remembered with the entry and directory, so nameFromList() can later tell whether
// the line is still untouched.
void FileDialog::showEntryName(const DirEntry& entry) {
    std::string text = shownFromUtf8(entry.shown());
    listed_ = Listed{text, entry, directory_};
    name_->setText(text);
    name_->drawView();
}

// Forgets the listed entry, so the pattern is read as typed text. It also replaces an entry name
// that reloading a focused list may have put into the line.
void FileDialog::showPattern() {
    listed_.reset();
    name_->setText(shownFromUtf8(pattern_));
    name_->drawView();
}

// The new directory is read before any member changes, which is what keeps a failure without
// effect. It is filtered by pattern_, so a new pattern has to be set before the call.
bool FileDialog::changeDirectory(const std::string& path) {
    auto entries = listDirectory(path, pattern_);
    if (!entries) return false;
    directory_ = normalizePath(path);
    list_->setEntries(std::move(*entries));
    updateInfo();
    return true;
}

// Size and time are read for the focused entry alone, into a copy; the entries in the list stay
// without them.
void FileDialog::updateInfo() {
    std::optional<DirEntry> entry;
    if (const DirEntry* focused = list_->focusedEntry()) {
        entry = *focused;
        readEntryDetails(directory_, *entry);
    }
    info_->show(joinPath(directory_, pattern_), std::move(entry));
}

void FileDialog::showMessage(const char* text) {
    if (Application* app = application()) messageBox(*app, text, mfError | mfOKButton);
}

// True only when a file was chosen, with its path stored in fileName_. Other outcomes return
// false, which keeps the dialog open.
bool FileDialog::accept() {
    const bool fromList = nameFromList();
    NameAction action = resolveName();
    switch (action.kind) {
    case NameAction::OpenFile: {
        fileName_ = action.path;
        // The history keeps texts, which come back as typed names: a listed name goes in
        // only when typing it names the same file (not one shown with stand-ins, say).
        const NameAction typed = fromList ? typedAction() : action;
        if (typed.kind == NameAction::OpenFile && typed.path == action.path)
            message(this, evBroadcast, cmRecordHistory, nullptr);
        return true;
    }
    case NameAction::ChangePattern: {
        // changeDirectory() lists with pattern_, so the new pattern goes in first and the old one
        // is put back if the directory cannot be read.
        std::string before = pattern_;
        pattern_ = action.pattern;
        if (!changeDirectory(action.path)) {
            pattern_ = before;
            showMessage(invalidDirectoryText);
            return false;
        }
        break;
    }
    case NameAction::ChangeDirectory:
        if (!changeDirectory(action.path)) {
            showMessage(invalidDirectoryText);
            return false;
        }
        break;
    case NameAction::InvalidDirectory:
        showMessage(invalidDirectoryText);
        return false;
    case NameAction::InvalidName:
        showMessage(invalidNameText);
        return false;
    }
    // A new directory or pattern: the pattern again, ready for a name; the focus stays
    // where it was, so Enter walks on through the list.
    showPattern();
    return false;
}

void FileDialog::handleEvent(Event& event) {
    // Caught before Dialog sees the command, so the dialog cannot end on a name that accept() has
    // not checked. endModal gets the original command, which tells the caller whether OK or Open
    // was used.
    if (event.what == evCommand &&
        (event.message.command == cmOK || event.message.command == cmFileOpen)) {
        std::uint16_t command = event.message.command;
        clearEvent(event);
        if (accept()) endModal(command);
        return;
    }
    Dialog::handleEvent(event);
    if (event.what != evBroadcast) return;
    if (event.message.command == cmFileFocused) {
        // The name is copied only while the list has the focus; otherwise a reload would overwrite
        // what the user is typing. The info pane follows in either case.
        if (list_->getState(sfFocused) && event.message.infoPtr != nullptr)
            showEntryName(*static_cast<DirEntry*>(event.message.infoPtr));
        updateInfo();
        clearEvent(event);
    } else if (event.message.command == cmListItemSelected && event.message.infoPtr == list_) {
        clearEvent(event);
        if (const DirEntry* entry = list_->focusedEntry()) showEntryName(*entry);
        // A choice in the list becomes the default button's command and re-enters this method, so
        // it takes the same path through accept() as the button.
        Event choose = Event::command(defaultCommand_);
        handleEvent(choose);
    }
}

} // namespace tv
