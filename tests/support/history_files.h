// Test support: results files of several sessions written into a directory, each from a
// fresh subject with a few fields set.
#pragma once

#include "core/subject_data.h"
#include "files/results_record.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace kestrova::support {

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
