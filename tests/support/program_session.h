// The real program in a private tmux server, for end-to-end tests. Each test runs in a
// fresh working directory of its own, dir(); the test is skipped where tmux is missing.
// Start runs the program and closes its greeting; a program that does not greet ends the
// test there (an ASSERT, then an exception out of Start). Launch runs any command in
// dir() and waits for nothing.
//
//   class SaveE2E : public kestrova::e2e::ProgramSession {};
//   TEST_F(SaveE2E, ...) {
//       auto s = Start({{"KESTROVA_PRINTER", "out.txt"}});
//       s->sendKey("M-x");
//   }
#pragma once

#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrova::e2e {

inline const std::string& KestrovaBinary() {
    static const std::string binary = std::string(KESTROVA_BINARY_DIR) + "/kestrova";
    return binary;
}

using Environment = std::vector<std::pair<std::string, std::string>>;

class ProgramSession : public ::testing::Test {
protected:
    // A fixture whose tests run the program without a terminal says so; those that need
    // one then check TmuxSession::tmuxAvailable() themselves.
    enum class Terminal : std::uint8_t { Needed, NotNeeded };
    explicit ProgramSession(Terminal terminal = Terminal::Needed) : terminal_(terminal) {}

    void SetUp() override {
        if (terminal_ == Terminal::Needed && !TmuxSession::tmuxAvailable())
            GTEST_SKIP() << "tmux is not installed";
        dir_ = std::filesystem::temp_directory_path() /
               ("kestrova-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Runs command in dir(), unless options name another working directory.
    std::unique_ptr<TmuxSession> Launch(const std::vector<std::string>& command,
                                        TmuxSession::Options options = {}) const {
        if (options.workingDirectory.empty()) options.workingDirectory = dir_.string();
        return std::make_unique<TmuxSession>(command, options);
    }

    // Starts command (the program, by default) with the extra environment; the Hello box
    // greets first and Enter closes it.
    std::unique_ptr<TmuxSession>
    Start(Environment env = {}, const std::vector<std::string>& command = {KestrovaBinary()}) {
        TmuxSession::Options options;
        options.env = std::move(env);
        auto session = Launch(command, options);
        PassGreeting(*session);
        if (HasFatalFailure()) throw std::runtime_error("the program did not start");
        return session;
    }

    const std::filesystem::path& dir() const { return dir_; }

private:
    static void PassGreeting(TmuxSession& s) {
        ASSERT_TRUE(s.waitFor("Dos Version")) << s.screen();
        ASSERT_TRUE(s.waitFor("Welcome to KESTROVA v4.0")) << s.screen();
        s.sendKey("Enter");
        ASSERT_TRUE(s.waitForGone("Dos Version")) << s.screen();
        ASSERT_TRUE(s.waitFor("Alt-X Quit")) << s.screen();
    }

    Terminal terminal_;
    std::filesystem::path dir_;
};

} // namespace kestrova::e2e
