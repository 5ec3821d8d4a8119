/*
 * Runs a program inside a tmux server of its own and talks to it by starting one short tmux
 * command per request. The constructor writes a wrapper script that leaves the program's pid and
 * exit status as files in a private directory, then starts the session on it. Input goes through
 * send-keys, and the screen comes back through capture-pane as text that is split into rows and
 * code points. The wait functions poll that text or those files until a deadline. The socket name
 * and the directory tie the calls of one session together, and the destructor ends both.
 */
#include "support/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kestrova::e2e {

namespace {

// The pause between two polls; the time of the tmux command itself comes on top.
constexpr auto pollInterval = 20ms;

// Environment for tmux and the programs it starts: UTF-8, not nested in a user's tmux.
std::vector<std::string> baseEnvironment() {
    // The names compared below end in '=', so LANG= drops LANG but leaves LANGUAGE alone. ESCDELAY
    // is dropped too, so a test's own environment does not change how the program times Escape.
    std::vector<std::string> env;
    auto dropped = [](std::string_view entry) {
        for (std::string_view name :
             {"TMUX=", "TMUX_PANE=", "LC_ALL=", "LC_CTYPE=", "LANG=", "ESCDELAY="})
            if (entry.substr(0, name.size()) == name) return true;
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e)
        if (!dropped(*e)) env.emplace_back(*e);
    // The inherited LANG was dropped above, so this is the only entry of that name.
    env.emplace_back("LANG=C.UTF-8");
    return env;
}

// Inside single quotes a shell takes every character as it is except the quote, which has to close
// the string, add an escaped quote and open it again: it's becomes 'it'\''s'.
std::string shellQuote(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The pid keeps test processes running side by side apart, the counter the sessions within one
// process.
std::string uniqueSocketName() {
    static std::atomic<int> counter{0};
    return "kestrova-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Reads the length from the lead byte: 0xC3 gives 2, 0xE2 gives 3. A stray continuation byte (0x80
// to 0xBF) gives 1, so a loop that advances by the result moves on for any input.
std::size_t codePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Code points of a UTF-8 line.
std::vector<std::string> splitCodePoints(std::string_view line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t len = codePointLength(static_cast<unsigned char>(line[i]));
        // substr stops at the end of the line, so a sequence cut off there yields a shorter last
        // element.
        out.emplace_back(line.substr(i, len));
        i += len;
    }
    return out;
}

// Applies the parameters of one SGR sequence ("1;37;44") to look.
void applySgr(CellLook& look, const std::string& params) {
    std::vector<int> codes;
    std::istringstream in(params);
    for (std::string p; std::getline(in, p, ';');)
        codes.push_back(p.empty() ? 0 : std::atoi(p.c_str()));
    // An empty parameter list means reset, the same as a single 0.
    if (codes.empty()) codes.push_back(0);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const int c = codes[k];
        // Later codes build on earlier ones, so order matters: "1;0" ends without bold, "0;1" with
        // it. The bright ranges land on 8 to 15, so 97 gives fg 15.
        if (c == 0)
            look = CellLook{};
        else if (c == 1)
            look.bold = true;
        else if (c == 4)
            look.underline = true;
        else if (c == 7)
            look.reverse = true;
        else if (c == 22)
            look.bold = false;
        else if (c == 24)
            look.underline = false;
        else if (c == 27)
            look.reverse = false;
        else if (c >= 30 && c <= 37)
            look.fg = c - 30;
        else if (c == 39)
            look.fg = -1;
        else if (c >= 40 && c <= 47)
            look.bg = c - 40;
        else if (c == 49)
            look.bg = -1;
        else if (c >= 90 && c <= 97)
            look.fg = c - 90 + 8;
        else if (c >= 100 && c <= 107)
            look.bg = c - 100 + 8;
        else if ((c == 38 || c == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
            (c == 38 ? look.fg : look.bg) = codes[k + 2];
            // Skips the two parameters just used, so that in "38;5;4" the 4 becomes the colour and
            // is not read again as underline.
            k += 2;
        }
    }
}

// Keeps empty lines, so an index is a screen row; the newline at the end of the text adds no extra
// line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

// Spawns the program with its output on a pipe, reads to the end of file, then collects the exit
// status. argv must hold at least the program name. A program that cannot be started is reported
// in the result with status -1; only a failing pipe throws.
CommandResult runCommand(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env = baseEnvironment();
    // These pointers refer into the strings of env, which must stay alive and unchanged until the
    // spawn has returned.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The actions run in this order in the child: both streams are pointed at the pipe first, and
    // only then are the original descriptors closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t child = 0;
    const int rc = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    CommandResult result;
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        ::close(pipeFds[0]);
        result.output = std::string("cannot run ") + argv[0] + ": " + std::strerror(rc);
        return result;
    }
    std::array<char, 4096> buf{};
    // End of file comes only when every write end is closed, which is why the parent closed its
    // own copy after the spawn; with that copy open this loop would never end. A read interrupted
    // by a signal is repeated.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buf.data(), buf.size());
        if (n > 0)
            result.output.append(buf.data(), static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    // Waiting comes after reading: a child with more output than the pipe holds would block on its
    // write and never exit.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TmuxSession::TmuxSession(const std::vector<std::string>& command)
    : TmuxSession(command, Options{}) {}

TmuxSession::TmuxSession(const std::vector<std::string>& command, const Options& options)
    : socket_(uniqueSocketName()), target_("e2e") {
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real name afterwards.
    std::string dirTemplate =
        (std::filesystem::temp_directory_path() / "kestrova-tmux-XXXXXX").string();
    if (::mkdtemp(dirTemplate.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = dirTemplate;

    // The wrapper records the program's pid and exit status, then keeps the pane alive
    // (a dead pane in tmux 3.3 loses the restored normal screen the program printed on).
    {
        // The inner sh writes its own pid and then turns into env and the program by exec, so the
        // number stays that of the program. The status is written under another name and moved to
        // rc, so rc is complete as soon as it exists. The enclosing braces close the stream before
        // tmux starts the script.
        std::ofstream run(dir_ + "/run.sh");
        // A test that dies without its destructor still takes the server with it.
        run << "dir=" << shellQuote(dir_) << "\n"
            << "(while kill -0 " << ::getpid() << " 2>/dev/null; do sleep 1; done; tmux -L "
            << shellQuote(socket_) << " kill-server; rm -rf \"$dir\") >/dev/null 2>&1 &\n"
            << "sh -c 'echo $$ > \"$0/pid\"; exec env \"$@\"' \"$dir\" \"$@\"\n"
            << "echo $? > \"$dir/rc.tmp\" && mv \"$dir/rc.tmp\" \"$dir/rc\"\n"
            << "exec sleep 100000\n";
    }
    // env sets the extra variables last, so they win over tmux's own (TERM).
    std::string shellCommand = "exec sh " + shellQuote(dir_ + "/run.sh");
    // The settings must precede the command, because env takes leading NAME=value words as
    // variables and the first other word as the program: 'ESCDELAY=100' 'prog' 'arg'.
    for (const auto& [name, value] : options.env)
        shellCommand += " " + shellQuote(name + "=" + value);
    for (const std::string& arg : command)
        shellCommand += " " + shellQuote(arg);

    // All of this is one tmux call, with ";" as an argument of its own between commands. The
    // options come before new-session so that the pane starts with them, and with the status line
    // off the program gets the full height.
    std::vector<std::string> args = {"start-server",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "remain-on-exit",
                                     "on",
                                     ";", // a crash of the wrapper stays visible
                                     "set-option",
                                     "-g",
                                     "status",
                                     "off",
                                     ";",
                                     "set-option",
                                     "-g",
                                     "default-terminal",
                                     "tmux-256color",
                                     ";",
                                     "set-option",
                                     "-s",
                                     "escape-time",
                                     "10",
                                     ";",
                                     "new-session",
                                     "-d",
                                     "-s",
                                     target_,
                                     "-x",
                                     std::to_string(options.width),
                                     "-y",
                                     std::to_string(options.height),
                                     "-e",
                                     "LANG=C.UTF-8"};
    if (!options.workingDirectory.empty()) {
        args.push_back("-c");
        args.push_back(options.workingDirectory);
    }
    // tmux hands this single string to a shell, hence the quoting of each part above.
    args.push_back(shellCommand);
    const CommandResult r = tmux(args);
    if (r.status != 0) throw std::runtime_error("tmux new-session failed: " + r.output);
}

// The server goes first, so that the wrapper is not left writing into a directory being removed.
// The error code overload keeps a failed removal from throwing out of the destructor.
TmuxSession::~TmuxSession() {
    try {
        tmux({"kill-server"});
    } catch (...) {
        // A server that cannot be told to stop has gone already.
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool TmuxSession::tmuxAvailable() {
    return runCommand({"tmux", "-V"}).status == 0;
}

// Every request passes through here: -L selects the private server, so the user's own is never
// touched, and -f /dev/null keeps the user's configuration out.
CommandResult TmuxSession::tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {"tmux", "-u", "-L", socket_, "-f", "/dev/null"});
    return runCommand(args);
}

// A file that does not exist yet reads as an empty string, which pid() relies on while it polls.
std::string TmuxSession::readFile(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void TmuxSession::sendKey(std::string_view key) {
    tmux({"send-keys", "-t", target_, std::string(key)});
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        sendKey(k);
}

// With -l tmux does not look up key names: "Enter" types five letters, while sendKey("Enter")
// presses the key.
void TmuxSession::sendText(std::string_view text) {
    tmux({"send-keys", "-t", target_, "-l", std::string(text)});
}

void TmuxSession::sendBytes(std::string_view bytes) {
    std::vector<std::string> args = {"send-keys", "-t", target_, "-H"};
    for (char c : bytes) {
        std::array<char, 4> hex{};
        // Without the cast a byte from 0x80 up could be negative and print as ffffff80 or the
        // like, cut short by the buffer, instead of two digits.
        std::snprintf(hex.data(), hex.size(), "%02x", static_cast<unsigned char>(c));
        args.emplace_back(hex.data());
    }
    tmux(args);
}

void TmuxSession::resize(int width, int height) {
    tmux({"resize-window", "-t", target_, "-x", std::to_string(width), "-y",
          std::to_string(height)});
}

std::string TmuxSession::screen() const {
    return tmux({"capture-pane", "-p", "-N", "-t", target_}).output;
}

std::vector<std::string> TmuxSession::lines() const {
    return splitLines(screen());
}

TmuxSession::Cursor TmuxSession::cursor() const {
    const std::string out =
        tmux({"display-message", "-p", "-t", target_, "#{cursor_x} #{cursor_y} #{cursor_flag}"})
            .output;
    Cursor c;
    int visible = 0;
    // A reply of "12 3 1" gives x 12, y 3, visible; without all three numbers visible stays false.
    if (std::sscanf(out.c_str(), "%d %d %d", &c.x, &c.y, &visible) == 3) c.visible = visible != 0;
    return c;
}

std::string TmuxSession::format(std::string_view fmt) const {
    std::string out = tmux({"display-message", "-p", "-t", target_, std::string(fmt)}).output;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

bool TmuxSession::bellRang() const {
    return tmux({"display-message", "-p", "-t", target_, "#{window_bell_flag}"})
               .output.rfind('1', 0) == 0;
}

// row and col are 0-based, and each code point counts as one column, so col matches the screen
// column as long as the characters before it are one cell wide.
CellLook TmuxSession::lookAt(int row, int col) const {
    // Replays the pane's text with its SGR sequences up to the cell; tmux carries the
    // attributes over from one line to the next.
    const std::vector<std::string> rows =
        splitLines(tmux({"capture-pane", "-p", "-e", "-N", "-t", target_}).output);
    CellLook look;
    if (row < 0 || row >= static_cast<int>(rows.size())) return look;
    for (int r = 0; r <= row; ++r) {
        const std::string& line = rows[static_cast<std::size_t>(r)];
        int column = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                const std::size_t end = line.find('m', i);
                if (end == std::string::npos) break;
                // For "\x1b[1;37;44mOK" the m is at index 9, so the 7 characters from index 2 are
                // applied and i moves to 10, the O, which is then bold with fg 7 and bg 4.
                // Sequences take no column.
                applySgr(look, line.substr(i + 2, end - i - 2));
                i = end + 1;
                continue;
            }
            const std::size_t len = codePointLength(static_cast<unsigned char>(line[i]));
            if (r == row && column == col) {
                look.text = line.substr(i, len);
                return look;
            }
            ++column;
            i += len;
        }
    }
    // Reached when the row ends before col: the text is empty and the colours are those in force
    // at the row's end.
    look.text.clear();
    return look;
}

std::string TmuxSession::textAt(int row, int col, int count) const {
    const std::vector<std::string> rows = lines();
    if (row < 0 || row >= static_cast<int>(rows.size())) return {};
    const std::vector<std::string> cells = splitCodePoints(rows[static_cast<std::size_t>(row)]);
    std::string out;
    // Cells outside the row are left out, not padded: col -2 with count 5 returns cells 0 to 2.
    for (int i = col; i < col + count && i < static_cast<int>(cells.size()); ++i)
        if (i >= 0) out += cells[static_cast<std::size_t>(i)];
    return out;
}

bool TmuxSession::waitUntil(const std::function<bool(const std::string&)>& pred,
                            std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The test comes before the deadline check, so pred is called at least once, even with a
        // timeout of zero.
        if (pred(screen())) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pollInterval);
    }
}

// Rows are separated by newlines in the searched text, so a phrase that wraps onto the next row is
// not found.
bool TmuxSession::waitFor(std::string_view text, std::chrono::milliseconds timeout) const {
    return waitUntil([&](const std::string& s) { return s.find(text) != std::string::npos; },
                     timeout);
}

// Also true at once when the text has not appeared yet, so wait for it to appear first.
bool TmuxSession::waitForGone(std::string_view text, std::chrono::milliseconds timeout) const {
    return waitUntil([&](const std::string& s) { return s.find(text) == std::string::npos; },
                     timeout);
}

pid_t TmuxSession::pid() const {
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    for (;;) {
        const std::string text = readFile("pid");
        // The closing newline shows that the number has been written in full; a shorter read is
        // tried again.
        if (!text.empty() && text.back() == '\n')
            return static_cast<pid_t>(std::atoi(text.c_str()));
        if (std::chrono::steady_clock::now() >= deadline) return 0;
        std::this_thread::sleep_for(pollInterval);
    }
}

bool TmuxSession::exited() const {
    return std::filesystem::exists(dir_ + "/rc");
}

bool TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exited()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

// The value is the shell's $?, so a program killed by signal n gives 128 + n, for example 137 for
// SIGKILL.
std::optional<int> TmuxSession::exitCode() const {
    if (!exited()) return std::nullopt;
    return std::atoi(readFile("rc").c_str());
}

std::string TmuxSession::output() const {
    // tmux reads the pane's last output shortly after the program ends: wait until the
    // text holds still.
    std::string text = tmux({"capture-pane", "-p", "-t", target_}).output;
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    // Needs three captures in a row equal to the one before; a change sets the count back to 0.
    // The deadline ends the wait for a screen that keeps changing.
    for (int still = 0; still < 3 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(pollInterval);
        std::string again = tmux({"capture-pane", "-p", "-t", target_}).output;
        still = again == text ? still + 1 : 0;
        text = std::move(again);
    }
    std::vector<std::string> rows = splitLines(text);
    std::erase_if(rows, [](const std::string& r) { return r.rfind("Pane is dead", 0) == 0; });
    // Only blank rows at the end go; those between lines of output stay.
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos)
        rows.pop_back();
    std::string out;
    for (const std::string& r : rows)
        out += r + "\n";
    return out;
}

// SGR coordinates start at 1, and a release differs from a press only in its final letter: left
// button at x 4, y 2 gives ESC [<0;5;3M and then ESC [<0;5;3m.
std::string mouseReport(MouseAction action, int x, int y, int button) {
    int code = button;
    switch (action) {
    case MouseAction::Press:
    case MouseAction::Release:
        break;
    case MouseAction::Move:
        // 32 marks motion, added to the button held: 0 becomes 32. The wheel codes below replace
        // the button instead.
        code += 32;
        break;
    case MouseAction::WheelUp:
        code = 64;
        break;
    case MouseAction::WheelDown:
        code = 65;
        break;
    }
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(x + 1) + ";" +
           std::to_string(y + 1) + (action == MouseAction::Release ? "m" : "M");
}

} // namespace kestrova::e2e
