// Drives a real program in a private tmux server: keys in, screen text out.
//
//   TmuxSession s({binary, "arg"});           // 80x25, LANG=C.UTF-8, TERM=tmux-256color
//   ASSERT_TRUE(s.waitFor("File")) << s.screen();
//   s.sendKeys({"F10", "Down", "Enter"});
//   s.sendText("Smith");
//   ASSERT_TRUE(s.waitForExit());
//   EXPECT_EQ(s.exitCode(), 0);
//   EXPECT_NE(s.output().find("done"), std::string::npos);
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::e2e {

using namespace std::chrono_literals;

struct CommandResult {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string output; // standard output and standard error
};

// Runs argv directly (no shell) and waits for it.
CommandResult runCommand(const std::vector<std::string>& argv);

// How one cell looks: its character and the colours tmux keeps for it (0..7 the
// terminal's colours, 8..15 the bright ones, -1 the default).
struct CellLook {
    std::string text;
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
};

class TmuxSession {
public:
    struct Options {
        int width = 80;
        int height = 25;
        // Extra environment of the program, e.g. {"ESCDELAY", "100"} or {"LANG", "C"}.
        std::vector<std::pair<std::string, std::string>> env;
        std::string workingDirectory; // empty: the test's own
    };

    // Starts command (program and arguments) in a new detached session.
    explicit TmuxSession(const std::vector<std::string>& command);
    TmuxSession(const std::vector<std::string>& command, const Options& options);
    // Kills the private server and removes the session's files.
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    static bool tmuxAvailable();

    // Keys by tmux name: "F10", "Escape", "Enter", "Tab", "BTab", "Up", "C-F5", "S-F6",
    // "M-x", "C-y", "Space".
    void sendKey(std::string_view key);
    void sendKeys(std::initializer_list<std::string_view> keys);
    // Literal text (UTF-8), typed as it is.
    void sendText(std::string_view text);
    // Raw bytes as the terminal would send them (mouse reports, odd sequences).
    void sendBytes(std::string_view bytes);
    void resize(int width, int height);

    // The pane's text now: one line per row, UTF-8, trailing blanks kept.
    std::string screen() const;
    std::vector<std::string> lines() const;
    // count characters (code points) of row from column col.
    std::string textAt(int row, int col, int count) const;

    // The character and colours of one cell.
    CellLook lookAt(int row, int col) const;

    struct Cursor {
        int x = -1;
        int y = -1;
        bool visible = false;
    };
    Cursor cursor() const;
    // A tmux format about the pane ("#{alternate_on}", "#{mouse_sgr_flag}").
    std::string format(std::string_view fmt) const;
    // True once the program rang the bell.
    bool bellRang() const;

    // Polls the pane until it holds text (or pred holds); false on timeout.
    bool waitFor(std::string_view text, std::chrono::milliseconds timeout = 5s) const;
    bool waitUntil(const std::function<bool(const std::string& screen)>& pred,
                   std::chrono::milliseconds timeout = 5s) const;
    // Polls until text is gone from the pane.
    bool waitForGone(std::string_view text, std::chrono::milliseconds timeout = 5s) const;

    // The program's process id (waits briefly for it to start); 0 when unknown.
    pid_t pid() const;
    bool exited() const;
    bool waitForExit(std::chrono::milliseconds timeout = 10s) const;
    std::optional<int> exitCode() const;
    // After the program ended: what it left on the console (the normal screen),
    // without trailing blank lines or tmux's dead-pane notice.
    std::string output() const;

    const std::string& socket() const { return socket_; }

private:
    CommandResult tmux(std::vector<std::string> args) const;
    std::string readFile(const std::string& name) const;

    std::string socket_;
    std::string dir_;
    std::string target_;
};

// Bytes of a mouse report as tmux sends it to a program that asked for SGR reports:
// button 0 left, 1 middle, 2 right; x and y 0-based.
enum class MouseAction { Press, Release, Move, WheelUp, WheelDown };
std::string mouseReport(MouseAction action, int x, int y, int button = 0);

} // namespace kestrova::e2e
