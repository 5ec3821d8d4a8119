// Results files for the benchmarks: session n of subject s, with a date, a few tests and
// their texts, encoded by the program's own record encoder.
#pragma once

#include "core/subject_data.h"
#include "files/results_record.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace kestrova::bench {

// Subject s's session n: ten sessions a year from 2015, both date forms, either units.
inline TSubjectData SessionSubject(int subject, int session) {
    TSubjectData s;
    ResetSubject(s);
    s.UserName = "Subject " + std::to_string(subject);
    const int year = 2015 + session / 10;
    const int month = 1 + session % 10;
    s.DateText = (session % 2 ? "0" + std::to_string(month) + "-15-" + std::to_string(year)
                              : std::to_string(month) + "-15-" + std::to_string(year % 100));
    s.Metric = static_cast<std::uint8_t>(subject % 2);
    s.BodyWeight = 150 + session % 7;
    s.BodyWeightText = std::to_string(150 + session % 7);
    s.Height = 68;
    s.PushUpText = std::to_string(20 + session % 13);
    s.SitUpText = std::to_string(30 + session % 11);
    s.CircWaistText = std::to_string(30 + session % 5);
    s.CircHipsText = "40";
    s.CircNeckText = "15.5";
    s.BodyFatPercentText = "18.20";
    s.Vo2AbsoluteText = "45.12";
    s.ShoulderTestDone = 1;
    s.ShoulderRightChoice = static_cast<std::uint16_t>(session % 3);
    return s;
}

// Writes the record as the file path, as Save encodes it; false when it cannot be written.
inline bool WriteRecordFile(const std::filesystem::path& path, const TSubjectData& subject) {
    const ResultsRecordEncoding encoded = EncodeResultsRecord(subject);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(encoded.bytes.data()),
              static_cast<std::streamsize>(encoded.bytes.size()));
    return encoded.ok() && static_cast<bool>(out.flush());
}

// Writes the session's record as the file path; false when it cannot be written.
inline bool WriteSessionFile(const std::filesystem::path& path, int subject, int session) {
    return WriteRecordFile(path, SessionSubject(subject, session));
}

// A folder NAME-PID in the temporary directory, filled once by `fill` and removed with it.
class SessionFolder {
public:
    SessionFolder(const std::string& name,
                  const std::function<void(const std::filesystem::path&)>& fill)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        fill(path_);
    }
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;
    ~SessionFolder() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace kestrova::bench
