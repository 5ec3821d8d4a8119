// Test support: results files of several sessions written into a directory, each from a
// fresh subject with a few fields set.
#pragma once

#include "core/subject_data.h"
#include "files/results_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace kestrova::support {

// A directory of its own for one test, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("kestrova-" + tag + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A results file holding a new subject with `fill` applied.
inline void WriteSession(const std::string& path, const std::function<void(TSubjectData&)>& fill) {
    TSubjectData s;
    ResetSubject(s);
    s.UserInfoComplete = 1;
    fill(s);
    const ResultsRecordEncoding encoded = EncodeResultsRecord(s);
    ASSERT_TRUE(encoded.ok());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.bytes.data()),
              static_cast<std::streamsize>(encoded.bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

} // namespace kestrova::support
