// The program's side of the render helper, run against small stand-in helpers: what each
// kind of failure reports, and that none of them ends, blocks or leaves a child behind.
#include "render/render_module.h"
#include "support/env_guard.h"
#include "support/history_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace kestrova::render {
namespace {

class RenderHelperTest : public ::testing::Test {
protected:
    // A stand-in helper: a shell script, made executable unless asked otherwise.
    std::string Helper(const std::string& body, mode_t mode = 0755) {
        std::string path = dir / kRenderModuleName;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), mode);
        return path;
    }
    RenderResult Render(const std::string& helper, std::size_t textBytes = 10) {
        const support::EnvGuard variable(kRenderModuleVariable, helper);
        Drawing drawing;
        drawing.width = kA4Width;
        drawing.height = kA4Height;
        drawing.pages = {{TextShape(10, 10, std::string(textBytes, 'x'), 10)}};
        std::string bytes = "stale";
        RenderResult result = RenderPdfBytes(drawing, bytes);
        if (!result.ok) {
            EXPECT_TRUE(bytes.empty());
        }
        return result;
    }
    static void ExpectNoChildLeft() {
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    support::TempDir dir{"helper"};
};

TEST_F(RenderHelperTest, FailuresGiveTheReasonAndLeaveNoChild) {
    const struct {
        std::string body;
        std::string reason;
    } cases[] = {
        {"echo 'kestrova-render: the font is gone' >&2; echo more >&2; exit 1", "the font is gone"},
        {"kill -SEGV $$", "kestrova-render ended by signal 11 ("},
        {"exit 3", "kestrova-render failed with exit status 3"},
        {"cat >/dev/null; echo 'kestrova-render 1 pdf 100'; echo short", "bad answer: "},
        {"cat >/dev/null; echo 'kestrova-render 9 pdf 0'",
         "bad answer: version 9 is not understood"},
    };
    for (const auto& c : cases) {
        const RenderResult result = Render(Helper(c.body));
        EXPECT_FALSE(result.ok) << c.body;
        EXPECT_TRUE(result.reason.starts_with(c.reason)) << c.body << ": " << result.reason;
        ExpectNoChildLeft();
    }
}

TEST_F(RenderHelperTest, AHelperThatCannotRunOrIsMissingIsNamed) {
    EXPECT_EQ(Render(Helper("exit 0", 0644)).reason,
              "cannot run kestrova-render: Permission denied");
    EXPECT_EQ(Render(dir / "gone").reason, "the render program gone is missing");
}

// A request and an answer each larger than a pipe holds: written and read together.
TEST_F(RenderHelperTest, LargeRequestsAndAnswersDoNotBlock) {
    const RenderResult result =
        Render(Helper("head -c 3000000 /dev/zero; cat >/dev/null; exit 4"), 3'000'000);
    EXPECT_EQ(result.reason, "kestrova-render failed with exit status 4");
    ExpectNoChildLeft();
}

// The helper stops reading: the write fails instead of SIGPIPE ending the program, and no
// SIGPIPE is left pending.
TEST_F(RenderHelperTest, AHelperThatStopsReadingIsAFailureNotASignal) {
    const RenderResult result = Render(Helper("exec 0<&-; sleep 0.1; exit 5"), 3'000'000);
    EXPECT_EQ(result.reason, "kestrova-render failed with exit status 5");
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(RenderHelperTest, TheHelperGetsNoneOfTheProgramsOtherFiles) {
    const int open = ::open("/dev/null", O_RDONLY); // inheritable
    ASSERT_GE(open, 3);
    const std::string probe = "[ -e /proc/$$/fd/" + std::to_string(open) +
                              " ] && { echo 'kestrova-render: inherited' >&2; exit 1; }; exit 6";
    EXPECT_EQ(Render(Helper(probe)).reason, "kestrova-render failed with exit status 6");
    ::close(open);
}

} // namespace
} // namespace kestrova::render
