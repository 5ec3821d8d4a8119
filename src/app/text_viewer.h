// The read-only text file viewer, and the greeting at start (readme viewer, Hello box).
#pragma once

#include "core/context.h"
#include "tv/scroller.h"
#include "tv/window.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {
class Dialog;
}

namespace kestrova {

inline constexpr std::size_t kViewerLineLength = 255;
// Bounds no real readme reaches; past either the rest of the file is not shown.
inline constexpr std::size_t kViewerByteLimit = std::size_t{64} << 20;
inline constexpr std::size_t kViewerLineLimit = 100'000;
inline constexpr std::string_view kReadmeName = "README.1ST";

// The lines of a text file, each cut to 255 characters (the rest of a longer line is
// skipped), without their line ends (LF, or CR LF), up to the bounds above; nullopt when
// it cannot be read or is not a regular file.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// The spellings of README.1ST looked for, in order.
std::span<const std::string_view> ReadmeSpellings();

// The readme in the current directory under the first of ReadmeSpellings that may be
// opened for reading and writing; empty when there is none. The directory is not read.
std::string FindReadme();

// Shows lines of a text file from the scroll offsets; the colour is the scroller's.
class TTextFileViewer : public tv::Scroller {
public:
    // Reads the file at once; FileRead tells whether that worked.
    TTextFileViewer(const tv::Rect& bounds, tv::ScrollBar* hScrollBar, tv::ScrollBar* vScrollBar,
                    const std::string& path);

    const std::vector<std::string>& Lines() const { return lines_; }
    bool FileRead() const { return fileRead_; }

    void draw(tv::Canvas& canvas) override;
    bool valid(std::uint16_t command) override;

private:
    std::vector<std::string> lines_;
    bool fileRead_ = false;
};

// A tileable window the size of the desktop holding one viewer with both scroll bars.
class TTextFileWindow : public tv::Window {
public:
    TTextFileWindow(const tv::Rect& desktopExtent, const std::string& path, std::string title,
                    int number);
    TTextFileViewer* viewer() const { return viewer_; }

private:
    TTextFileViewer* viewer_ = nullptr;
};

// Opens a viewer window on the desktop (modeless) with the next window number; when the
// file cannot be read, says "Cannot open file <title>." and adds nothing.
void OpenTextViewer(Context& context, const std::string& path, std::string_view title);

// The "Hello" box: 40 x 12, centred, with the version and the default OK button.
std::unique_ptr<tv::Dialog> BuildHelloBox();

// The greeting at start: the readme viewer when README.1ST is there, then the Hello box.
void ShowWelcome(Context& context);

} // namespace kestrova
