// A Kestrova application on a headless terminal, with today's date fixed.
#pragma once

#include "app/command_units.h"
#include "app/main_app.h"
#include "app/program.h"
#include "core/program_state.h"
#include "support/tv_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace kestrova::uitest {

// Builds the application in-process on an 80 by 25 headless terminal with a fixed date, so that
// screens and reports do not depend on the day of the run. A test derives from the fixture, calls
// StartApp, queues keys and checkpoints on the terminal, then runs a handler or the event loop.
// What the checkpoints recorded is compared afterwards.
inline constexpr CivilDate kToday{2026, 3, 7};

inline AppOptions TestOptions() {
    AppOptions options;
    options.today = [] { return kToday; };
    options.showWelcome = false;
    options.stopForShell = [] {}; // Ctrl-Z must not stop the test
    return options;
}

inline tv::KeyCode Alt(char letter) {
    return tv::altCode(letter);
}

// What a checkpoint saw, for assertions after the run.
struct Seen {
    std::vector<std::string> screens;
    // The callback keeps a pointer to this object, so it must stay in place and outlive the
    // scripted run.
    tv::HeadlessTerminal::Checkpoint Record() {
        return [this](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            screens.push_back(screen.textUtf8());
        };
    }
    // An index past the last recorded screen gives false, so a checkpoint that never ran fails the
    // expectation instead of reading out of range.
    bool Shows(std::size_t index, std::string_view text) const {
        return index < screens.size() && screens[index].find(text) != std::string::npos;
    }
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kestrova-ui-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name holds only the process id and test name, so a leftover directory is cleared
        // first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The application as start-up leaves it, for running single handlers.
    TMainApp& StartApp() {
        ResetSubject(state.subject);
        app = std::make_unique<TMainApp>(term, state, commands, TestOptions());
        return *app;
    }
    // Valid only after StartApp, as app is null until then.
    Context& context() { return app->context(); }
    TSubjectData& subject() { return state.subject; }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    tv::HeadlessTerminal term{80, 25};
    ProgramState state;
    CommandTable commands = BuildCommandTable();
    // Declared after the terminal, state and commands it is built with, so it is destroyed before
    // them.
    std::unique_ptr<TMainApp> app;
    std::filesystem::path dir_;
};

} // namespace kestrova::uitest
