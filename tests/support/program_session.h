// The real program in a private tmux server, for end-to-end tests. Each test runs in a
// fresh working directory of its own; Start runs the program and closes its greeting.
//
//   class SaveE2E : public kestrova::e2e::ProgramSession {};
//   TEST_F(SaveE2E, ...) {
//       auto s = Start({{"KESTROVA_PRINTER", "out.txt"}});
//       s->sendKey("M-x");
//   }
#pragma once

#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrova::e2e {

inline const std::string& KestrovaBinary() {
    static const std::string binary = std::string(KESTROVA_BINARY_DIR) + "/kestrova";
    return binary;
}

class ProgramSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
        dir_ = std::filesystem::temp_directory_path() /
               ("kestrova-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Starts the program in dir() with the extra environment; the Hello box greets
    // first and Enter closes it.
    std::unique_ptr<TmuxSession> Start(std::vector<std::pair<std::string, std::string>> env = {}) {
        TmuxSession::Options options;
        options.workingDirectory = dir_.string();
        options.env = std::move(env);
        auto session =
            std::make_unique<TmuxSession>(std::vector<std::string>{KestrovaBinary()}, options);
        EXPECT_TRUE(session->waitFor("Dos Version")) << session->screen();
        EXPECT_TRUE(session->waitFor("Welcome to KESTROVA v4.0")) << session->screen();
        session->sendKey("Enter");
        EXPECT_TRUE(session->waitForGone("Dos Version")) << session->screen();
        EXPECT_TRUE(session->waitFor("Alt-X Quit")) << session->screen();
        return session;
    }

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace kestrova::e2e
