#include "files/recovery_file.h"

#include "core/subject_data.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kestrova {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "RECOVER-";
constexpr std::string_view kExtension = ".KV4";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string WithSuffix(const std::string& name, int n) {
    if (n <= 1) return name;
    return name.substr(0, name.size() - kExtension.size()) + "-" + std::to_string(n) +
           std::string(kExtension);
}

constexpr int kMaxSuffix = 999;

} // namespace

std::string RecoveryFileName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string(kPrefix) + stamp + std::string(kExtension);
}

bool IsRecoveryFileName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return false;
    std::string_view stamp = name.substr(kPrefix.size());
    stamp.remove_suffix(kExtension.size());
    // YYYYMMDD-HHMMSS, then an optional -N.
    if (stamp.size() < 15 || stamp[8] != '-') return false;
    if (!AllDigits(stamp.substr(0, 8)) || !AllDigits(stamp.substr(9, 6))) return false;
    const std::string_view rest = stamp.substr(15);
    return rest.empty() || (rest.front() == '-' && AllDigits(rest.substr(1)));
}

std::vector<std::string> RecoveryDirectories() {
    std::vector<std::string> directories;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error) directories.push_back(current.string());
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    if (homeDir.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
            homeDir = pw->pw_dir;
    }
    if (!homeDir.empty() && (directories.empty() || fs::path(homeDir) != fs::path(directories[0])))
        directories.push_back(homeDir);
    return directories;
}

RecoveryOutcome WriteRecoveryFile(const TSubjectData& subject, std::time_t when,
                                  const std::vector<std::string>& directories) {
    RecoveryOutcome outcome;
    outcome.result = {SaveOutcome::WriteFailed, ioPathNotFound};
    const std::string name = RecoveryFileName(when);
    for (const std::string& directory : directories) {
        // The name is claimed as the file takes it, so two programs ending in the same
        // second never share one: the one that finds it taken tries the next suffix.
        SaveResult result;
        for (int n = 1; n <= kMaxSuffix; ++n) {
            const std::string path = (fs::path(directory) / WithSuffix(name, n)).string();
            result = SaveResultsFile(path, subject, WriteMode::CreateNew);
            if (result.outcome == SaveOutcome::Saved) {
                outcome.written = true;
                outcome.path = path;
                outcome.result = result;
                return outcome;
            }
            if (result.outcome != SaveOutcome::WriteFailed || result.status != ioFileExists) break;
        }
        outcome.result = result;
        // A number with no file form fails the same way everywhere.
        if (result.outcome == SaveOutcome::UnwritableNumber) break;
    }
    return outcome;
}

std::optional<FoundRecovery> FindRecoveryFile(const std::string& directory) {
    // A folder of subjects may hold tens of thousands of files: the names come from
    // readdir with their type, and only a recovery file's name costs a stat (when the file
    // system gives no type, or the entry is a link to follow).
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(directory.c_str()); dir != nullptr) {
        const int dirFd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (!IsRecoveryFileName(name)) continue;
            // Only regular files: reading a FIFO or a device could block or never end.
            bool regular = entry->d_type == DT_REG;
            if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
                struct stat st {};
                regular = ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
            }
            if (regular) names.emplace_back(name);
        }
        ::closedir(dir);
    }
    // Newest first: the names sort by time.
    std::sort(names.begin(), names.end(), std::greater<>());
    for (const std::string& name : names) {
        TSubjectData subject;
        const std::string path = (fs::path(directory) / name).string();
        if (!RetrieveResultsFile(path, subject).empty()) continue;
        return FoundRecovery{path, name, std::string(subject.UserName.view())};
    }
    return std::nullopt;
}

std::string RecoveryNotice(const FoundRecovery& found) {
    const std::string whose = found.userName.find_first_not_of(' ') == std::string::npos
                                  ? "unsaved results (no name given)"
                                  : "the unsaved results of " + found.userName;
    return found.fileName + " holds " + whose + ". F3 retrieves them.";
}

} // namespace kestrova
