/*
 * Plays a script against the program and records what the program shows. The script calls each
 * append a step to one queue, and waitInput takes steps from its front, turning them into events,
 * clock movement or checkpoint calls. present keeps a copy of the frame and cursor, which
 * checkpoints and a script failure then show. Nothing here sleeps: the clock stands still until a
 * wait step or advance() moves it.
 */
#include "tv/terminal/headless_terminal.h"

namespace tv {

HeadlessTerminal::HeadlessTerminal(int width, int height, ColorMode mode)
    : size_{width, height}, mode_(mode) {
    frame_.resize(width, height);
}

HeadlessTerminal& HeadlessTerminal::push(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::key(KeyCode code, std::uint8_t shift) {
    return push({Step::Kind::Input, Event::key(code, shift), {}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::keys(std::initializer_list<KeyCode> codes) {
    for (KeyCode c : codes)
        key(c);
    return *this;
}

HeadlessTerminal& HeadlessTerminal::text(std::string_view cp437) {
    for (char c : cp437)
        key(charKey(static_cast<std::uint8_t>(c)));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::press(Point where, std::uint8_t buttons) {
    return push({Step::Kind::Input, Event::mouseAt(evMouseDown, where, buttons), {}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::release(Point where) {
    return push({Step::Kind::Input, Event::mouseAt(evMouseUp, where, 0), {}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::click(Point where, std::uint8_t buttons) {
    press(where, buttons);
    return release(where);
}

HeadlessTerminal& HeadlessTerminal::move(Point where, std::uint8_t buttons) {
    return push({Step::Kind::Input, Event::mouseAt(evMouseMove, where, buttons), {}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::wheel(Point where, int delta) {
    Event e = Event::mouseAt(evMouseWheel, where, 0);
    e.mouse.wheel = delta;
    return push({Step::Kind::Input, e, {}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::resize(int width, int height) {
    // The new size travels in the step, so size() reports the old one until waitInput reaches it.
    return push({Step::Kind::Resize, Event::broadcast(cmScreenResized), {width, height}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::event(const Event& e) {
    return push({Step::Kind::Input, e, {}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::wake() {
    return push({Step::Kind::Input, Event::broadcast(cmTerminalWake), {}, 0, {}});
}

HeadlessTerminal& HeadlessTerminal::wait(int ms) {
    return push({Step::Kind::Wait, {}, {}, ms, {}});
}

HeadlessTerminal& HeadlessTerminal::checkpoint(Checkpoint check) {
    return push({Step::Kind::Check, {}, {}, 0, std::move(check)});
}

void HeadlessTerminal::present(const ScreenBuffer& frame, const CursorState& cursor) {
    ++presents_;
    long changed = 0;
    // A frame of another size counts as changed in full, e.g. 2000 cells for 80x25. With equal
    // sizes the cells that differ are copied and counted, so presenting the same frame twice adds
    // 0.
    if (frame.width() != frame_.width() || frame.height() != frame_.height()) {
        changed = static_cast<long>(frame.cells().size());
        frame_ = frame;
    } else {
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (!(frame.at(x, y) == frame_.at(x, y))) {
                    frame_.at(x, y) = frame.at(x, y);
                    ++changed;
                }
    }
    cursor_ = cursor;
    changedLast_ = changed;
    changedTotal_ += changed;
}

bool HeadlessTerminal::waitInput(Event& event, int timeoutMs) {
    timeouts_.push_back(timeoutMs);
    for (;;) {
        // Looked at before the script, so a pending wake-up is delivered even when no steps are
        // left.
        if (drainWake()) {
            event = Event::broadcast(cmTerminalWake);
            return true;
        }
        if (steps_.empty()) {
            throw ScriptExhausted(
                "the script ran out while the program waits for input; the screen:\n" +
                frame_.textUtf8());
        }
        Step& step = steps_.front();
        switch (step.kind) {
        case Step::Kind::Check: {
            // The callback is moved out and its step removed before the call: step refers into the
            // queue and must not be used after pop_front, and a check that throws is not run
            // again.
            Checkpoint check = std::move(step.check);
            steps_.pop_front();
            check(frame_, cursor_);
            continue; // the wake descriptor is looked at again first
        }
        case Step::Kind::Wait:
            // With a timeout of 200 and a step of 500, the clock moves by 200, the call returns
            // false and 300 stay queued for the next wait. A negative timeout blocks, so the step
            // is then used up whole.
            if (timeoutMs >= 0 && step.ms > timeoutMs) {
                // The program's timeout ends first.
                step.ms -= timeoutMs;
                advance(timeoutMs);
                return false;
            }
            advance(step.ms);
            steps_.pop_front();
            continue;
        case Step::Kind::Resize:
            // frame_ keeps its old size until the program presents again.
            size_ = step.size;
            event = step.event;
            steps_.pop_front();
            return true;
        case Step::Kind::Input:
            event = step.event;
            steps_.pop_front();
            return true;
        }
    }
}

} // namespace tv
