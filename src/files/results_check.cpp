/*
 * Decides whether a path leads to a results file with a plausible last record, and says in words
 * why not. ReadCheckedResultsFile loads that record, turns a load failure into a reason, and
 * otherwise checks the raw bytes field by field against the record layout. An empty reason means
 * no fault, so a caller gets either the record or a text, not both.
 */
#include "files/results_check.h"

#include "files/file_status.h"
#include "files/results_file.h"
#include "files/results_record.h"
#include "tv/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <string_view>

namespace kestrova {

namespace {

// The choices' button counts; the flags are 0 or 1.
std::uint16_t ChoiceLimit(std::string_view field) {
    // Matched by name against the layout: if a shoulder field were renamed there, its limit would
    // drop to 1 and a valid choice 2 would be refused.
    if (field == "ShoulderLeftChoice" || field == "ShoulderRightChoice") return 2;
    return 1;
}

std::string WhyNotAResultsFile(const std::string& path, const LoadedResults& loaded) {
    switch (loaded.failure) {
    case LoadFailure::None:
        break;
    case LoadFailure::CannotOpen: {
        struct stat st {};
        // Tested before the status, because ReadLastRecord reports a directory with ioAccessDenied
        // and it would otherwise read "permission denied". The path is looked up again here, so
        // the answer describes what is there now.
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "is a directory";
        if (loaded.status == ioFileNotFound || loaded.status == ioPathNotFound)
            return "no such file";
        if (loaded.status == ioAccessDenied) return "permission denied";
        return "cannot be opened";
    }
    case LoadFailure::NotAFile:
        return "not a regular file";
    case LoadFailure::TooShort:
        return "not a results file (shorter than one record of " +
               std::to_string(kResultsFileRecordSize) + " bytes)";
    case LoadFailure::ReadError:
        return "read error";
    }
    return {};
}

// The last whole record as ReadResultsFile reads it, in four system calls: open, fstat,
// pread, close. The open does not wait for a FIFO's writer nor take a terminal; what is not
// a regular file is closed unread.
LoadedResults ReadLastRecord(const std::string& path) {
    LoadedResults result;
    const tv::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        result.failure = LoadFailure::CannotOpen;
        result.status = StatusFromErrno(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        // A directory can be opened read-only, so it gets this far and is reported as one that
        // cannot be opened. If fstat failed, st is still zeroed and the result is NotAFile.
        result.failure = S_ISDIR(st.st_mode) ? LoadFailure::CannotOpen : LoadFailure::NotAFile;
        result.status = ioAccessDenied;
        return result;
    }
    // The qualifier picks the namespace's own function, which this file's function of the same
    // name would hide. The size is held at 0 or more, since a negative one would turn into a huge
    // unsigned number.
    return kestrova::ReadLastRecord(fd.get(),
                                    static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)));
}

} // namespace

// Stops at the first fault in layout order, so the text names one field even when several are bad.
std::string ValidateResultsRecord(std::span<const std::uint8_t, kResultsFileRecordSize> record) {
    // Needs its own test: zeros would pass every field check below, as empty texts, zero reals,
    // choice 0 and flag 0.
    if (std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0; }))
        return "every byte is zero";
    for (const ResultsFieldLayout& field : ResultsRecordLayout()) {
        const auto bytes = record.subspan(field.offset, field.size);
        const auto name = [&field] { return std::string(field.name); };
        switch (field.kind) {
        case ResultsFieldKind::Text:
            // The first byte is the length, the rest characters: a field of 21 bytes takes lengths
            // 0 to 20, and 21 is refused.
            if (bytes[0] > field.size - 1)
                return name() + " has a length of " + std::to_string(bytes[0]) + ", beyond its " +
                       std::to_string(field.size - 1) + " characters";
            break;
        case ResultsFieldKind::Real:
            // Save writes zero as six zero bytes; a zero exponent with other bits set is
            // not a number it writes.
            if (bytes[0] == 0 &&
                std::any_of(bytes.begin() + 1, bytes.end(), [](std::uint8_t b) { return b != 0; }))
                return name() + " is not a valid 6-byte real";
            break;
        case ResultsFieldKind::Word: {
            // Low byte first: bytes 2, 0 give 2, fine for a shoulder choice but beyond the limit
            // of 1 elsewhere; bytes 0, 1 give 256.
            const auto word = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
            if (word > ChoiceLimit(field.name))
                return name() + " is " + std::to_string(word) + ", beyond its choices 0 to " +
                       std::to_string(ChoiceLimit(field.name));
            break;
        }
        case ResultsFieldKind::Byte:
            if (bytes[0] > 1) return name() + " is " + std::to_string(bytes[0]) + ", not 0 or 1";
            break;
        }
    }
    return {};
}

CheckedResults ReadCheckedResultsFile(const std::string& path) {
    const LoadedResults loaded = ReadLastRecord(path);
    // Must come before the validation, which would otherwise judge a record that was not loaded.
    if (loaded.failure != LoadFailure::None)
        return {std::nullopt, WhyNotAResultsFile(path, loaded)};
    std::string fault = ValidateResultsRecord(loaded.last);
    if (!fault.empty()) return {std::nullopt, "not a results file (" + fault + ")"};
    return {loaded.last, {}};
}

} // namespace kestrova
