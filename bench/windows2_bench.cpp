// Directory listing for the file dialog, keystrokes in its file list, and scroller frames.
#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/dir_listing.h"
#include "tv/file_dialog.h"
#include "tv/scroller.h"
#include "tv/terminal/headless_terminal.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A directory of 5,000 results files (half in lower case), a few others and subdirectories.
class ResultsDirectory {
public:
    ResultsDirectory() {
        path_ = fs::temp_directory_path() / ("kestrova_bench_" + std::to_string(::getpid()));
        fs::create_directories(path_);
        for (int i = 0; i < 5000; ++i) {
            std::string name =
                (i % 2 ? "run" : "RUN") + std::to_string(i) + (i % 2 ? ".kv4" : ".KV4");
            std::ofstream(path_ / name) << std::string(573, '\0');
        }
        for (int i = 0; i < 200; ++i)
            std::ofstream(path_ / ("notes" + std::to_string(i) + ".txt")) << "x";
        for (int i = 0; i < 20; ++i)
            fs::create_directories(path_ / ("group" + std::to_string(i)));
    }
    ~ResultsDirectory() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

ResultsDirectory& resultsDirectory() {
    static ResultsDirectory dir;
    return dir;
}

void BM_ListDirectory5000(benchmark::State& state) {
    const std::string dir = resultsDirectory().str();
    std::size_t count = 0;
    for (auto _ : state) {
        auto entries = tv::listDirectory(dir, "*.KV4");
        count = entries ? entries->size() : 0;
        benchmark::DoNotOptimize(count);
    }
    state.counters["entries"] = static_cast<double>(count);
}
BENCHMARK(BM_ListDirectory5000)->Unit(benchmark::kMillisecond);

// One Down key in a file list of 5,000 entries, and the list's frame drawn afterwards.
void BM_FileListKeystroke(benchmark::State& state) {
    auto entries = tv::listDirectory(resultsDirectory().str(), "*.KV4");
    tv::FileList list(tv::Rect(3, 6, 34, 15), nullptr);
    list.setEntries(std::move(*entries));
    tv::ScreenBuffer screen(80, 25);
    tv::Canvas canvas(screen, {3, 6}, tv::Rect(3, 6, 34, 15));
    for (auto _ : state) {
        tv::Event key = tv::Event::key(list.focused() + 1 < list.range() ? tv::kbDown : tv::kbHome);
        list.handleEvent(key);
        list.draw(canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FileListKeystroke)->Unit(benchmark::kMicrosecond);

// The same key in the file dialog of a running application, with the frame composed
// and presented (the info pane reads the focused file's size and time each time).
void BM_FileDialogKeystroke(benchmark::State& state) {
    tv::HeadlessTerminal terminal(80, 25);
    tv::Application app(terminal);
    auto owned = std::make_unique<tv::FileDialog>("*.KV4", "Retrieve Results", "File Name",
                                                  tv::fdOKButton | tv::fdOpenButton, 1);
    auto* dialog = owned.get();
    dialog->changeDirectory(resultsDirectory().str());
    app.desktop->insert(std::move(owned));
    dialog->fileList()->focus();
    app.redraw();
    for (auto _ : state) {
        tv::FileList* list = dialog->fileList();
        tv::Event key =
            tv::Event::key(list->focused() + 1 < list->range() ? tv::kbDown : tv::kbHome);
        dialog->handleEvent(key);
        app.redraw();
    }
}
BENCHMARK(BM_FileDialogKeystroke)->Unit(benchmark::kMicrosecond);

// A text viewer over n lines: a frame costs the same for 10 lines as for 100,000.
class LinesScroller : public tv::Scroller {
public:
    LinesScroller(const tv::Rect& bounds, std::vector<std::string> lines)
        : Scroller(bounds, nullptr, nullptr), lines_(std::move(lines)) {
        setLimit(80, static_cast<int>(lines_.size()));
    }
    void draw(tv::Canvas& canvas) override {
        tv::Attr attr = getColor(tv::Role::ScrollerNormal);
        tv::Point d = delta();
        for (int row = 0; row < size().y; ++row) {
            canvas.fill(tv::Rect(0, row, size().x, row + 1), ' ', attr);
            std::size_t line = static_cast<std::size_t>(d.y + row);
            if (line < lines_.size() && lines_[line].size() > static_cast<std::size_t>(d.x))
                canvas.text(0, row,
                            std::string_view(lines_[line]).substr(static_cast<std::size_t>(d.x)),
                            attr, size().x);
        }
    }

private:
    std::vector<std::string> lines_;
};

void BM_ScrollerFrame(benchmark::State& state) {
    std::vector<std::string> lines;
    for (long i = 0; i < state.range(0); ++i)
        lines.push_back("Line " + std::to_string(i) +
                        " of a readme file, long enough to fill a row.");
    // Eight rows, so the 10-line file fills the view as the long one does.
    LinesScroller scroller(tv::Rect(1, 1, 79, 9), std::move(lines));
    tv::ScreenBuffer screen(80, 25);
    tv::Canvas canvas(screen, {1, 1}, tv::Rect(1, 1, 79, 9));
    int y = 0;
    for (auto _ : state) {
        scroller.scrollTo(0, y);
        scroller.draw(canvas);
        y = (y + 7) % static_cast<int>(state.range(0) - 7);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScrollerFrame)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
