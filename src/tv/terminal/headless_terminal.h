// A terminal in memory for tests and benchmarks: a fixed-size screen and a script of
// inputs. When the script runs out while the program waits for input it throws
// ScriptExhausted, so a test fails instead of hanging.
#pragma once

#include "tv/terminal/terminal.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HeadlessTerminal : public Terminal {
public:
    using Checkpoint = std::function<void(const ScreenBuffer& screen, const CursorState& cursor)>;

    explicit HeadlessTerminal(int width = 80, int height = 25, ColorMode mode = ColorMode::Color);

    // ---- The script (each call appends steps; they chain) ----
    HeadlessTerminal& key(KeyCode code, std::uint8_t shift = 0);
    HeadlessTerminal& keys(std::initializer_list<KeyCode> codes);
    // Each CP437 byte typed as a key (charKey), e.g. text("12.5").
    HeadlessTerminal& text(std::string_view cp437);
    HeadlessTerminal& press(Point where, std::uint8_t buttons = mbLeftButton);
    HeadlessTerminal& release(Point where);
    HeadlessTerminal& click(Point where, std::uint8_t buttons = mbLeftButton); // press + release
    HeadlessTerminal& move(Point where, std::uint8_t buttons = mbLeftButton);  // buttons held
    HeadlessTerminal& wheel(Point where, int delta);                           // -1 up, +1 down
    HeadlessTerminal& resize(int width, int height);
    HeadlessTerminal& event(const Event& e); // any event as if it came from the terminal
    // The wake-up a signal gives the real backend: waitInput returns cmTerminalWake here.
    // (A wake descriptor set with setWakeFd is watched as well, before each step.)
    HeadlessTerminal& wake();
    // Moves the clock on by ms when the script reaches this step (double-click timing).
    HeadlessTerminal& wait(int ms);
    // Runs when the program next waits for input, with the frame presented last.
    HeadlessTerminal& checkpoint(Checkpoint check);

    bool scriptDone() const { return steps_.empty(); }
    std::size_t stepsLeft() const { return steps_.size(); }

    // ---- Clock ----
    void advance(int ms) { now_ += std::chrono::milliseconds(ms); }
    Clock::time_point now() const override { return now_; }

    // ---- What the program did ----
    const ScreenBuffer& lastFrame() const { return frame_; }
    const CursorState& lastCursor() const { return cursor_; }
    int presentCount() const { return presents_; }
    long changedCells() const { return changedTotal_; } // over all presents
    long lastChangedCells() const { return changedLast_; }
    int bellCount() const { return bells_; }
    // Timeouts the program passed to waitInput, in order (negative: blocking).
    const std::vector<int>& waitTimeouts() const { return timeouts_; }

    // ---- Terminal ----
    Point size() const override { return size_; }
    ColorMode colorMode() const override { return mode_; }
    void present(const ScreenBuffer& frame, const CursorState& cursor) override;
    bool waitInput(Event& event, int timeoutMs) override;
    void bell() override { ++bells_; }
    void suspend() override { ++suspends_; }
    void resume() override { ++resumes_; }
    int suspendCount() const { return suspends_; }
    int resumeCount() const { return resumes_; }

private:
    struct Step {
        enum class Kind : std::uint8_t { Input, Resize, Wait, Check } kind;
        Event event;
        Point size;
        int ms = 0;
        Checkpoint check;
    };
    HeadlessTerminal& push(Step step);

    Point size_;
    ColorMode mode_;
    Clock::time_point now_{std::chrono::hours(1)};
    std::deque<Step> steps_;
    ScreenBuffer frame_;
    CursorState cursor_;
    int presents_ = 0;
    long changedTotal_ = 0;
    long changedLast_ = 0;
    int bells_ = 0;
    int suspends_ = 0;
    int resumes_ = 0;
    std::vector<int> timeouts_;
};

} // namespace tv
