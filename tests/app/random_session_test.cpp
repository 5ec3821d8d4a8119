// A random session through the whole program on the headless terminal: keys, typed text,
// mouse reports, resizes and the odd signal, with fixed seeds and a bounded length. After
// every step the program must still be running, no text on the screen (or in the printed
// report) may show "nan" or "inf" as a word, every file it wrote must be one 573-byte
// record that loads, and the heap must stay within a bound.
//
// KESTROVA_RANDOM_FIRST_SEED, KESTROVA_RANDOM_SEEDS and KESTROVA_RANDOM_STEPS run other
// and longer sessions by hand.
#include "app/signals.h"
#include "files/recovery_file.h"
#include "files/save_retrieve.h"
#include "reports/printer.h"
#include "support/env_guard.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's runtime (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kestrova::uitest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// RunSession starts the program again and again on one RandomTerminal, until that terminal has
// used up its steps and throws SessionOver through the program. Each time the program waits for
// input and nothing is queued, the terminal first runs the check on the last frame shown, then
// makes up the next event. The check looks at the screen, the files on disk and the heap, and
// moves a counter that Watchdog follows from its own thread. The figures of each seed are added up
// by the test, which also demands that the session got far enough to mean something.
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer puts its own allocator in place of the C library's, so the count must come
    // from its runtime.
    return __sanitizer_get_current_allocated_bytes();
#else
    // Bytes in blocks still in use; freed memory that the allocator keeps for later is not
    // counted.
    return mallinfo2().uordblks;
#endif
}

// "nan" or "inf" standing as a word (any case): what a NaN or an infinity prints as.
bool ShowsNanOrInf(std::string_view text) {
    // Only ASCII letters join a word. Digits, signs and punctuation end it, so "-NaN%" and
    // "1.#INF" are caught.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // Adding 3 to i, instead of subtracting it from the size, keeps the unsigned arithmetic from
    // wrapping on texts shorter than three characters.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const std::string word = {static_cast<char>(std::tolower(text[i])),
                                  static_cast<char>(std::tolower(text[i + 1])),
                                  static_cast<char>(std::tolower(text[i + 2]))};
        if (word != "nan" && word != "inf") continue;
        // In "banana" the match at index 2 follows an 'a', so it is part of a longer word.
        if (i > 0 && letter(text[i - 1])) continue;
        // In "infinite" the match at index 0 is followed by an 'i'. At the end of the text there
        // is no next character to look at.
        if (i + 3 < text.size() && letter(text[i + 3])) continue;
        return true;
    }
    return false;
}

TEST(RandomSession, NanOrInfAsAWord) {
    const std::pair<std::string_view, bool> cases[] = {
        {"BMI: nan", true},
        {"-NaN%", true},
        {"inf", true},
        {"Vo2: -inf ml", true},
        {"Information", false},
        {"infinite", false},
        {"Nancy", false},
        {"banana", false},
        {"", false},
        {"1.#INF", true},
        {"Oxygen Consumption", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ShowsNanOrInf(text), expected) << text;
}

// Carries no data, only its type matters: thrown from waitInput, it unwinds whatever dialogs are
// open, and RunSession takes it as the end of the session.
struct SessionOver {};

// A terminal whose input is drawn from a seeded generator; check runs before each input.
class RandomTerminal : public tv::Terminal {
public:
    RandomTerminal(std::uint32_t seed, int steps,
                   std::function<void(const tv::ScreenBuffer&)> check)
        : random_(seed), stepsLeft_(steps), check_(std::move(check)) {
        // Gives the check a frame of the right size even before the program has shown one.
        frame_.resize(size_.x, size_.y);
    }

    tv::Point size() const override { return size_; }
    tv::ColorMode colorMode() const override { return tv::ColorMode::Color; }
    // Keeps a copy, which is what the next check reads.
    void present(const tv::ScreenBuffer& frame, const tv::CursorState&) override { frame_ = frame; }
    void bell() override {}
    // A made-up clock that only waitInput moves on, so what the program sees of time comes from
    // the seed and not from the machine's speed.
    tv::Clock::time_point now() const override { return now_; }

    bool waitInput(tv::Event& event, int timeoutMs) override {
        // The rest of a mouse gesture goes out first, with no check, no step and no time passing.
        // A drag or double click is therefore never split by another event.
        if (!queued_.empty()) {
            event = queued_.front();
            queued_.pop_front();
            return true;
        }
        check_(frame_);
        // The check has already run, so the frame after the last input is checked too. With 2500
        // steps, the 2501st call that finds nothing queued throws, and steps_ ends at exactly
        // 2500.
        if (stepsLeft_-- <= 0) throw SessionOver{};
        // A wait that times out below counts as a step as well. With a negative timeout the
        // program waits without limit, so an event must come.
        ++steps_;
        now_ += std::chrono::milliseconds(Pick(5, 400));
        // A held button: now and then nothing comes and the program repeats it.
        if (timeoutMs >= 0 && Chance(30)) return false;
        Generate(event);
        return true;
    }

    int steps() const { return steps_; }
    const tv::ScreenBuffer& frame() const { return frame_; }

private:
    // Both ends are included. The same seed repeats a session only with the same standard library,
    // since the standard leaves the distribution's method open.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Pick gives 0 to 99, so 30 is true for 0 to 29, which is 30 of 100 cases.
    bool Chance(int percent) { return Pick(0, 99) < percent; }
    template <class T, std::size_t N> T From(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Pick(0, static_cast<int>(N) - 1))];
    }
    // Braces evaluate from left to right, so x is always drawn before y and the order of draws
    // stays fixed.
    tv::Point AnyPoint() { return {Pick(0, size_.x - 1), Pick(0, size_.y - 1)}; }

    // Sets the event and may queue more to follow it. One roll of 0 to 999 picks the kind by
    // ranges: 45% keys from the table, 25% typed characters, 3% Alt keys, 17% clicks, 4% wheel,
    // 2.5% resizes, 1% suspend or continue, 0.2% hang-ups, 0.8% Alt-X and 1.5% Enter or Esc.
    // Adding or removing a draw changes what every seed does from there on.
    void Generate(tv::Event& event) {
        // Back to a usable size soon after a resize to a small one.
        if ((size_.x < tv::Application::minWidth || size_.y < tv::Application::minHeight) &&
            Chance(60)) {
            // The size changes before the event goes out, so the program finds the new one when it
            // asks.
            size_ = {80, 25};
            event = tv::Event::broadcast(tv::cmScreenResized);
            return;
        }
        const int roll = Pick(0, 999);
        if (roll < 450) {
            event = tv::Event::key(From(kKeys));
        } else if (roll < 700) {
            // Typed text: digits, signs, points and letters (no 'n', so typing never
            // spells the words looked for).
            static constexpr std::string_view typed =
                "0123456789012345678901234567890.-+eE "
                "abcdeghijklmopqrstuvwxyzABCDEGHIJKLMOPQRSTUVWXYZ";
            event = tv::Event::key(tv::charKey(static_cast<std::uint8_t>(
                typed[static_cast<std::size_t>(Pick(0, static_cast<int>(typed.size()) - 1))])));
        } else if (roll < 720) {
            event = tv::Event::key(tv::altCode(static_cast<char>('a' + Pick(0, 25))));
        } else if (roll < 730) {
            // '1' plus 0 to 8 gives Alt-1 to Alt-9.
            event = tv::Event::key(tv::altCode(static_cast<char>('1' + Pick(0, 8))));
        } else if (roll < 900) {
            // A click (now and then a double one, a right one or a drag).
            const tv::Point at = AnyPoint();
            const std::uint8_t button = Chance(10) ? tv::mbRightButton : tv::mbLeftButton;
            event = tv::Event::mouseAt(tv::evMouseDown, at, button);
            if (Chance(15)) {
                const tv::Point to = AnyPoint();
                // The press went out as the event itself; the move and then the release follow
                // from the queue, at the other end and with the same button.
                queued_.push_back(tv::Event::mouseAt(tv::evMouseMove, to, button));
                queued_.push_back(tv::Event::mouseAt(tv::evMouseUp, to, button));
                return;
            }
            queued_.push_back(tv::Event::mouseAt(tv::evMouseUp, at, button));
            if (Chance(15)) {
                // A second press and release at the same point, with the clock standing still in
                // between, make the double click.
                queued_.push_back(tv::Event::mouseAt(tv::evMouseDown, at, button));
                queued_.push_back(tv::Event::mouseAt(tv::evMouseUp, at, button));
            }
        } else if (roll < 940) {
            event = tv::Event::mouseAt(tv::evMouseWheel, AnyPoint(), 0);
            event.mouse.wheel = Chance(50) ? -1 : 1;
        } else if (roll < 965) {
            // The last two sizes are below the minimum of 80 x 25, one of them by a single column,
            // and bring up the small-terminal notice; 81 x 26 is just above it.
            static constexpr tv::Point sizes[] = {{80, 25}, {100, 30}, {132, 43},
                                                  {81, 26}, {79, 25},  {60, 20}};
            size_ = From(sizes);
            event = tv::Event::broadcast(tv::cmScreenResized);
        } else if (roll < 975) {
            // Suspended and continued, as Ctrl-Z or a shell's kill would.
            RecordSignal(Chance(50) ? SIGTSTP : SIGCONT);
            // No real signal is raised. It is only recorded, and the wake event makes the program
            // look at the record.
            event = tv::Event::broadcast(tv::cmTerminalWake);
        } else if (roll < 977) {
            // The line hangs up: the program ends with its results in a recovery file.
            RecordSignal(SIGHUP);
            event = tv::Event::broadcast(tv::cmTerminalWake);
        } else if (roll < 985) {
            event = tv::Event::key(tv::kbAltX);
        } else {
            event = tv::Event::key(Chance(50) ? tv::kbEnter : tv::kbEsc);
        }
    }

    // A key listed more than once is drawn more often: Enter stands here four times, so it comes
    // four times as often as Home. The plain numbers are Alt keys, named beside them.
    static constexpr tv::KeyCode kKeys[] = {
        tv::kbEnter,        tv::kbEnter,        tv::kbEnter,        tv::kbEnter,
        tv::kbEsc,          tv::kbEsc,          tv::kbEsc,          tv::kbTab,
        tv::kbTab,          tv::kbTab,          tv::kbShiftTab,     tv::kbUp,
        tv::kbDown,         tv::kbDown,         tv::kbLeft,         tv::kbRight,
        tv::kbHome,         tv::kbEnd,          tv::kbPgUp,         tv::kbPgDn,
        tv::kbBack,         tv::kbDel,          tv::kbIns,          tv::kbSpace,
        tv::kbF1,           tv::kbF2,           tv::kbF2,           tv::kbF3,
        tv::kbF3,           tv::kbF5,           tv::kbF6,           tv::kbShiftF6,
        tv::kbF10,          tv::kbF10,          tv::kbCtrlF5,       tv::kbAltF3,
        tv::kbAltU,         tv::kbAltN,         tv::kbAltP,         tv::kbAltV,
        tv::kbAltC,         tv::kbAltC,         tv::kbAltM,         tv::kbAltA,
        tv::kbAltZ,         tv::kbCtrlZ,        0x1800 /* Alt-O */, 0x1400 /* Alt-T */,
        0x1300 /* Alt-R */, 0x2500 /* Alt-K */, 0x1100 /* Alt-W */, 0x3100 /* Alt-N */,
    };

    std::mt19937 random_;
    int stepsLeft_;
    int steps_ = 0;
    std::function<void(const tv::ScreenBuffer&)> check_;
    // The size, like the clock and the generator, carries over when the program is started again
    // on this terminal.
    tv::Point size_{80, 25};
    tv::ScreenBuffer frame_;
    tv::Clock::time_point now_{std::chrono::hours(1)};
    std::deque<tv::Event> queued_;
};

// Fails the run instead of hanging the suite.
class Watchdog {
public:
    // The counter is held by reference, so it must outlive this object. The thread starts at once.
    Watchdog(const std::atomic<long>& progress, std::chrono::seconds limit, std::string what)
        : thread_([this, &progress, limit, what = std::move(what)] {
              std::unique_lock lock(mutex_);
              // The counter starts at 0, so -1 keeps the first pass from taking it for stuck.
              long last = -1;
              while (!stop_) {
                  const long now = progress.load();
                  // The counter has not moved in a whole limit. With 30 s, a hang is found between
                  // 30 and 60 s after the last step.
                  if (now == last) {
                      std::fprintf(stderr, "random session stuck at step %ld (%s)\n", now,
                                   what.c_str());
                      // Ends the process on the spot without destructors, since the stuck thread
                      // could not unwind. The code 1 makes the run count as failed.
                      std::_Exit(1);
                  }
                  last = now;
                  // Waiting gives up the mutex, so the destructor can set stop_. The condition
                  // matters: a chance wake-up would otherwise end the wait early and look like a
                  // hang.
                  wake_.wait_for(lock, limit, [this] { return stop_; });
              }
          }) {}
    ~Watchdog() {
        {
            // The lock must be released before the join, because the thread needs the mutex again
            // to see stop_ and finish.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    // Must stay the last member: members are built in this order, and the thread uses the mutex,
    // the condition variable and stop_ as soon as it starts.
    std::thread thread_;
};

struct SessionFigures {
    int steps = 0;
    int starts = 0;
    // Counts versions, not names: a file written again with a new time or size counts once more.
    int filesChecked = 0;
    std::set<std::string> titles; // dialogs and windows seen
    // The largest rise over the heap at step 200; stays 0 in a session that doesn't reach step
    // 300.
    std::size_t heapGrowth = 0;
    bool printed = false; // a report reached the printer file
};

class RandomSessionTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        before_ = fs::current_path();
        // Deep inside the test's directory: a file dialog that climbs with ".." stays in it.
        work_ = dir_ / "a" / "b" / "c" / "d" / "e" / "session";
        fs::create_directories(work_);
        fs::create_directories(dir_ / "home");
        fs::current_path(work_);
        // Two valid records, one metric and one not, so that retrieving and comparing have files
        // to work on from the first step.
        Seed("first.KV4", "Pat Quinn", 1);
        Seed("second.KV4", "Pat Quinn", 0);
        std::ofstream(work_ / "short.KV4") << "not a record";
        std::ofstream(work_ / "README.1ST") << "Welcome.\r\nThis is the readme.\r\n";
        ClearRecordedSignals();
    }
    void TearDown() override {
        ClearRecordedSignals();
        // Undone in the reverse order of SetUp: the working directory leaves the test's folder
        // before the base class tears down.
        fs::current_path(before_);
        ProgramTest::TearDown();
    }
    void Seed(const std::string& name, std::string_view user, std::uint8_t metric) {
        TSubjectData s;
        ResetSubject(s);
        s.UserName = std::string(user);
        s.Metric = metric;
        // The choice runs opposite to the flag: metric 1 gives 0, and metric 0 gives 1.
        s.UnitsChoice = metric ? 0 : 1;
        ASSERT_EQ(SaveResultsFile((work_ / name).string(), s).outcome, SaveOutcome::Saved);
    }
    std::string Printer() const { return (dir_ / "printer.txt").string(); }

    // Every results file the session wrote: one record that loads.
    void CheckFiles(SessionFigures& figures) {
        std::error_code error;
        // Walks all of dir_, so the home folder and folders reached with ".." are covered too.
        // Errors go into the error code and end the walk instead of throwing.
        for (auto it = fs::recursive_directory_iterator(dir_, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file()) continue;
            const fs::path path = it->path();
            const std::string name = path.filename().string();
            // These three are not results records by design and would fail the size check.
            if (path == Printer() || name == "short.KV4" || name == "README.1ST") continue;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0) continue;
            // A new path gets a pair of zeros, which a written file does not match, so it is
            // checked the first time.
            auto& seen = seenFiles_[path.string()];
            // Time in nanoseconds and size together tell whether the file changed. This runs at
            // every step, so unchanged files are not loaded again.
            if (seen ==
                std::make_pair(st.st_mtim.tv_sec * 1'000'000'000L + st.st_mtim.tv_nsec, st.st_size))
                continue;
            seen = {st.st_mtim.tv_sec * 1'000'000'000L + st.st_mtim.tv_nsec, st.st_size};
            ++figures.filesChecked;
            ASSERT_EQ(st.st_size, static_cast<off_t>(kResultsFileRecordSize)) << path;
            TSubjectData loaded;
            ASSERT_EQ(RetrieveResultsFile(path.string(), loaded), "") << path;
        }
        if (fs::exists(Printer())) {
            std::ifstream in(Printer(), std::ios::binary);
            const std::string printed((std::istreambuf_iterator<char>(in)), {});
            ASSERT_FALSE(ShowsNanOrInf(printed)) << printed;
        }
    }

    SessionFigures RunSession(std::uint32_t seed, int steps) {
        SessionFigures figures;
        const support::EnvGuard printer(kPrinterVariable, Printer());
        const support::EnvGuard home("HOME", (dir_ / "home").string());
        // Atomic, because the watchdog reads it from another thread.
        std::atomic<long> progress{0};
        std::size_t baseline = 0;
        // The check needs the terminal and the terminal needs the check, so the pointer is filled
        // in once both exist, before the first input.
        RandomTerminal* terminal = nullptr;
        // A failed ASSERT leaves only this function, not the program; the loop below looks for the
        // failure when the program returns.
        auto check = [&](const tv::ScreenBuffer& screen) {
            ++progress;
            const std::string text = screen.textUtf8();
            ASSERT_FALSE(ShowsNanOrInf(text))
                << "seed " << seed << " step " << terminal->steps() << "\n"
                << text;
            // Titles of what is open, from the frame's top borders.
            for (int y = 0; y < screen.height(); ++y) {
                const std::string row = screen.rowUtf8(y);
                for (const char* title :
                     {"Save Results As", "Retrieve Results", "Compare File 1", "Compare File 2",
                      "Compare Results", "Fitness Test Results", "Your Name", "Help", "Data Entry",
                      "Current results will be lost", "README.1ST", ".KV4 holds"})
                    if (row.find(title) != std::string::npos) figures.titles.insert(title);
            }
            CheckFiles(figures);
            const int step = terminal->steps();
            // Step 200 is the baseline, after the allocations of start-up and first use. From 300
            // on, every hundredth step is compared with it.
            if (step == 200) baseline = LiveHeapBytes();
            if (step > 200 && step % 100 == 0) {
                const std::size_t now = LiveHeapBytes();
                // The sizes are unsigned, so a heap smaller than the baseline must count as 0
                // instead of wrapping.
                figures.heapGrowth =
                    std::max(figures.heapGrowth, now > baseline ? now - baseline : 0);
                ASSERT_LT(now, baseline + kHeapBound) << "seed " << seed << " step " << step;
            }
        };
        RandomTerminal random(seed, steps, check);
        terminal = &random;
        // Declared after progress, so it is destroyed first and its thread has ended while the
        // counter still exists.
        Watchdog watchdog(progress, 30s, "seed " + std::to_string(seed));
        for (;;) {
            // Made anew for each start, because RunProgram is handed the options by move.
            AppOptions options = TestOptions();
            options.showWelcome = true;
            options.programPath = std::string(KESTROVA_DATA_DIR) + "/kestrova";
            options.printerTimeout = 2s;
            ++figures.starts;
            try {
                // A normal return, as after Alt-X, just leads to the next start with the same
                // terminal, so the steps go on counting.
                RunProgram(random, state, std::move(options));
            } catch (const SessionOver&) {
                break;
            } catch (const ProgramExit&) {
                // A hang-up or Alt-X on the small-terminal notice: start again.
                ClearRecordedSignals();
            }
            if (::testing::Test::HasFatalFailure()) break;
        }
        figures.steps = random.steps();
        figures.printed = fs::exists(Printer());
        return figures;
    }

    // 32 shifted left by 20 is 33,554,432 bytes, or 32 MiB.
    static constexpr std::size_t kHeapBound = 32u << 20;
    fs::path before_;
    fs::path work_;
    // Kept for all seeds of the test, so a file left from one seed is checked again only if a
    // later one changes it.
    std::map<std::string, std::pair<long, off_t>> seenFiles_;
};

// Unset and empty both give the fallback; text that is not a number gives 0.
int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

TEST_F(RandomSessionTest, ThroughEveryCommandAndDialogNothingBreaks) {
    const int firstSeed = FromEnvironment("KESTROVA_RANDOM_FIRST_SEED", 1);
    const int seeds = FromEnvironment("KESTROVA_RANDOM_SEEDS", 3);
    const int steps = FromEnvironment("KESTROVA_RANDOM_STEPS", 2500);
    SessionFigures all;
    const auto start = std::chrono::steady_clock::now();
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const SessionFigures figures = RunSession(static_cast<std::uint32_t>(seed), steps);
        // RunSession can't stop its caller by a failed ASSERT, so the failure is looked up here
        // before another seed starts.
        if (HasFatalFailure()) return;
        all.steps += figures.steps;
        all.starts += figures.starts;
        all.filesChecked += figures.filesChecked;
        all.titles.insert(figures.titles.begin(), figures.titles.end());
        // Each seed has its own baseline, so the growths are compared, not added.
        all.heapGrowth = std::max(all.heapGrowth, figures.heapGrowth);
        all.printed = all.printed || figures.printed;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("random session: %d seeds, %d steps, %d starts, %d files checked, heap growth %zu "
                "bytes, %.1f s\n",
                seeds, all.steps, all.starts, all.filesChecked, all.heapGrowth, seconds);
    std::printf("seen: %s\n", ::testing::PrintToString(all.titles).c_str());
    // A session without a failure ends only by using up its steps: 3 seeds of 2500 make 7500.
    EXPECT_EQ(all.steps, seeds * steps);
    // The session got where it should: files saved, dialogs of every kind opened.
    EXPECT_GT(all.filesChecked, 0);
    // Without a printed report the search of the printer file would never have run.
    EXPECT_TRUE(all.printed);
    // Fewer titles than the check collects: "Compare File 2", "README.1ST" and the exit question
    // are reported if seen but not demanded.
    for (const char* title :
         {"Save Results As", "Retrieve Results", "Compare File 1", "Compare Results",
          "Fitness Test Results", "Your Name", "Data Entry", "Help", ".KV4 holds"})
        EXPECT_TRUE(all.titles.count(title)) << title;
}

} // namespace
} // namespace kestrova::uitest
