/*
 * Loads a text file into memory as bounded lines and shows them in a scrolling desktop window; the
 * greeting uses this for a readme and then runs a modal box. The file is read while the window is
 * being constructed, so OpenTextViewer builds the window first, asks whether the read worked, and
 * only then hands it to the desktop. Drawing uses the stored lines and does not go back to the
 * file.
 */
#include "app/text_viewer.h"

#include "app/about.h"
#include "core/commands.h"
#include "core/program_state.h"
#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/msgbox.h"
#include "tv/regular_file.h"

#include <algorithm>
#include <fcntl.h>

namespace kestrova {

// A final LF adds no extra line, but empty lines in between are kept: "a\n\nb\n" gives "a", "" and
// "b". An empty file gives an empty list, which is distinct from nullopt.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    const auto contents = tv::readRegularFile(path, kViewerByteLimit);
    if (!contents) return std::nullopt;
    const std::string_view text = contents->bytes;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size() && lines.size() < kViewerLineLimit;) {
        // Without a further LF, find returns npos and min turns it into the text's size; start
        // then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // One CR is dropped before the cut, so it does not count towards the length limit.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line.substr(0, kViewerLineLength));
        start = end + 1;
    }
    return lines;
}

std::span<const std::string_view> ReadmeSpellings() {
    // The spellings the file is given in practice; trying each costs one open, where
    // reading the directory would cost one entry per file in it.
    static constexpr std::string_view kSpellings[] = {
        "README.1ST", "Readme.1st", "readme.1st", "ReadMe.1st",
        "README.1st", "Readme.1ST", "readme.1ST", "ReadMe.1ST",
    };
    // The array is static, so the span stays valid after the return.
    return kSpellings;
}

// The order of the spellings decides when several such files exist: the first that opens wins.
std::string FindReadme() {
    for (const std::string_view spelling : ReadmeSpellings()) {
        std::string name(spelling);
        // Only a regular file that may be opened for reading and writing counts: a
        // read-only readme is not shown, and a FIFO or a device is no readme.
        if (tv::openRegularFile(name, O_RDWR).ok()) return name;
    }
    return {};
}

TTextFileViewer::TTextFileViewer(const tv::Rect& bounds, tv::ScrollBar* hBar, tv::ScrollBar* vBar,
                                 const std::string& path)
    : tv::Scroller(bounds, hBar, vBar) {
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    if (auto lines = ReadTextLines(path)) {
        lines_ = std::move(*lines);
        fileRead_ = true;
    }
    // Measured on the lines as cut, so the horizontal limit stays within kViewerLineLength; after
    // a failed read both limits are 0.
    std::size_t widest = 0;
    for (const std::string& line : lines_)
        widest = std::max(widest, line.size());
    setLimit(static_cast<int>(widest), static_cast<int>(lines_.size()));
}

void TTextFileViewer::draw(tv::Canvas& canvas) {
    const tv::Attr colour = getColor(tv::Role::ScrollerNormal);
    canvas.fill(getExtent(), ' ', colour);
    const tv::Point from = delta();
    for (int row = 0; row < size().y; ++row) {
        const std::size_t index = static_cast<std::size_t>(from.y) + static_cast<std::size_t>(row);
        if (index >= lines_.size()) break;
        const std::string& line = lines_[index];
        const std::size_t start = static_cast<std::size_t>(from.x);
        // Skips only this row, since a later line may be long enough to reach the offset: at
        // offset 10 a 4-character line stays blank. It also keeps substr from being given a start
        // past the end, which would throw.
        if (start >= line.size()) continue;
        canvas.text(0, row, std::string_view(line).substr(start), colour, size().x);
    }
}

// The command makes no difference: a viewer whose file was not read is invalid for all of them.
bool TTextFileViewer::valid(std::uint16_t) {
    return fileRead_;
}

TTextFileWindow::TTextFileWindow(const tv::Rect& desktopExtent, const std::string& path,
                                 std::string windowTitle, int windowNumber)
    : tv::Window(desktopExtent, std::move(windowTitle), windowNumber) {
    options |= tv::ofTileable;
    tv::Rect inside = getExtent();
    inside.grow(-1, -1);
    // The bars come first because the viewer's constructor takes them and sets its limits at once.
    tv::ScrollBar* h = standardScrollBar(false, true);
    tv::ScrollBar* v = standardScrollBar(true, true);
    viewer_ = make<TTextFileViewer>(inside, h, v, path);
}

void OpenTextViewer(Context& context, const std::string& path, std::string_view title) {
    ProgramState& state = context.state;
    auto window = std::make_unique<TTextFileWindow>(context.app.desktop->getExtent(), path,
                                                    std::string(title), state.ViewerWindowNumber);
    // Counted before the read is checked, so a failed open uses up a number as well.
    ++state.ViewerWindowNumber;
    if (!window->viewer()->FileRead()) {
        tv::messageBox(context.app, "Cannot open file " + std::string(title) + ".",
                       tv::mfError | tv::mfOKButton);
        return;
    }
    // The desktop takes ownership here; on the failure path above the window is destroyed on
    // return instead.
    context.app.desktop->insert(std::move(window));
}

std::unique_ptr<tv::Dialog> BuildHelloBox() {
    // The text: the extent inside the frame, four rows shorter at the bottom.
    return BuildNoticeBox({40, 12}, "Hello", hcSystemMenu, {1, 1, 39, 7},
                          {"", "Kestrova v 4.0.1", "", "Dos Version"}, {15, 9, 25, 11});
}

// The readme window is modeless, so it is already on the desktop when the modal box runs. Its
// title is kReadmeName whichever spelling was found.
void ShowWelcome(Context& context) {
    if (const std::string readme = FindReadme(); !readme.empty())
        OpenTextViewer(context, readme, kReadmeName);
    const auto hello = BuildHelloBox();
    ExecuteDialog(context, *hello);
}

} // namespace kestrova
