// FIFOs and other special files under a results file's, a readme's or a help file's name,
// and a time limit that fails a test instead of letting a blocked call hang the suite.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace kestrova::support {

// A FIFO at path, removed again at the end. unblock() opens its other end for a moment,
// which lets an open, a read or a write stuck on it return.
class TestFifo {
public:
    explicit TestFifo(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0666) == 0;
        EXPECT_TRUE(made_) << path_;
    }
    ~TestFifo() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TestFifo(const TestFifo&) = delete;
    TestFifo& operator=(const TestFifo&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    bool isStillAFifo() const {
        struct stat st {};
        return ::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    void unblock() const {
        // O_RDWR never waits on a FIFO and is both a reader and a writer: a stuck open on
        // either side goes on; closing it again gives a stuck read its end of file.
        const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        char drain[4096];
        while (fd >= 0 && ::read(fd, drain, sizeof drain) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }

private:
    std::filesystem::path path_;
    bool made_ = false;
};

// The special files a name may stand for, in dir: a FIFO, a link to a device, and a
// device itself (/dev/null).
class SpecialFiles {
public:
    SpecialFiles(const std::filesystem::path& dir, const std::string& extension,
                 const std::filesystem::path& device)
        : fifo_(dir / ("FIFO" + extension)), link_(dir / ("DEVICE" + extension)) {
        std::filesystem::create_symlink(device, link_);
    }
    std::vector<std::string> paths() const { return {fifo_.str(), link_.string(), "/dev/null"}; }
    std::function<void()> unblocker() const {
        return [this] { fifo_.unblock(); };
    }
    // Nothing replaced them.
    bool untouched() const {
        return fifo_.isStillAFifo() && std::filesystem::is_symlink(link_) &&
               std::filesystem::is_character_file("/dev/null");
    }

private:
    TestFifo fifo_;
    std::filesystem::path link_;
};

// Runs operation on a thread of its own and returns its result, or nullopt (and a failed
// test) when it has not finished within limit. unblock then frees the stuck call; when
// even that does not help, the test process ends so that the suite goes on.
template <class F>
std::optional<std::invoke_result_t<F>> FinishesWithin(std::chrono::milliseconds limit, F operation,
                                                      const std::function<void()>& unblock = {}) {
    auto task = std::async(std::launch::async, std::move(operation));
    if (task.wait_for(limit) == std::future_status::ready) return task.get();
    ADD_FAILURE() << "still blocked after " << limit.count() << " ms";
    // A writer freed by unblock may meet a reader that is gone again.
    std::signal(SIGPIPE, SIG_IGN);
    if (unblock) unblock();
    if (task.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        std::fprintf(stderr, "the blocked call did not return: ending the test process\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
    task.get();
    return std::nullopt;
}

inline constexpr std::chrono::milliseconds kBlockLimit{2000};

} // namespace kestrova::support
