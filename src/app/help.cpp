// Context help: finding the help file and showing the topic of the current context.
#include "app/help.h"

#include "core/program_state.h"
#include "tv/help_window.h"
#include "tv/msgbox.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrova {

namespace fs = std::filesystem;

std::string ProgramPath(const char* argument0) {
    std::error_code error;
    // The error_code overload keeps a failed read, such as a system without /proc, from throwing;
    // the function then falls back to argument 0.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self.string();
    // main passes null when argc is 0, and building a std::string from null is undefined. The
    // empty result makes FindHelpFile find nothing.
    return argument0 != nullptr ? argument0 : "";
}

namespace {

// Only a regular file (a link to one included): a directory, a FIFO or a device of that
// name is passed over and the next place tried.
bool IsHelpCandidate(const fs::path& path) {
    std::error_code error;
    // status follows links, so a link is judged by its target, and a place that cannot be examined
    // counts as having no file.
    const auto status = fs::status(path, error);
    return !error && fs::is_regular_file(status);
}

} // namespace

std::string InstalledDataDir() {
#ifdef KESTROVA_INSTALL_DATADIR
    return KESTROVA_INSTALL_DATADIR;
#else
    return "/usr/local/share/kestrova";
#endif
}

std::vector<std::string> HelpFileDirectories(const std::string& programPath,
                                             const std::string& dataDir) {
    std::vector<std::string> directories{"."};
    // Normalizing works on the text alone and makes duplicates comparable:
    // /usr/local/bin/../share/kestrova becomes /usr/local/share/kestrova, so the same dataDir is
    // not listed twice.
    const auto add = [&](const fs::path& dir) {
        const std::string text = dir.lexically_normal().string();
        if (!text.empty() &&
            std::find(directories.begin(), directories.end(), text) == directories.end())
            directories.push_back(text);
    };
    const fs::path programDir = fs::path(programPath).parent_path();
    // A bare program name has no parent path, which leaves only "." and dataDir.
    if (!programDir.empty()) {
        add(programDir);
        add(programDir / ".." / "share" / "kestrova");
    }
    if (!dataDir.empty()) add(dataDir);
    return directories;
}

std::string FindHelpFile(const std::string& programPath, const std::string& dataDir) {
    const fs::path stem = fs::path(programPath).stem();
    if (stem.empty()) return {};
    // += appends to a copy of the stem without replacing anything: kestrova-4.0 has the stem
    // kestrova-4 and gives kestrova-4.HLP.
    const fs::path names[] = {fs::path(stem) += ".HLP", fs::path(stem) += ".hlp"};
    // Both spellings are tried in one directory before the next, so ./kestrova.hlp wins over a
    // kestrova.HLP beside the program.
    for (const std::string& directory : HelpFileDirectories(programPath, dataDir))
        for (const fs::path& name : names) {
            // In the current directory the name alone, as the program was always told.
            const fs::path path = directory == "." ? name : fs::path(directory) / name;
            if (IsHelpCandidate(path)) return path.string();
        }
    return {};
}

std::string HelpFileMessage(const std::string& programPath, const std::string& found,
                            const std::string& dataDir) {
    std::string message(kHelpFileError);
    // A path here means the file was found but could not be loaded, so the message names it
    // instead of the places searched.
    if (!found.empty()) return message + "\n" + found;
    const std::string stem = fs::path(programPath).stem().string();
    message += "\nNo " + stem + ".hlp in ";
    const std::vector<std::string> directories = HelpFileDirectories(programPath, dataDir);
    for (std::size_t i = 0; i < directories.size(); ++i)
        message += (i == 0 ? "" : " ") + directories[i];
    return message;
}

bool ShowHelp(Context& context, std::uint16_t helpContext) {
    const std::string path = FindHelpFile(context.programPath);
    std::optional<tv::HelpFile> file;
    if (!path.empty()) file = tv::HelpFile::load(path);
    // An empty file means either nothing found or a failed load; path tells HelpFileMessage which.
    if (!file) {
        tv::messageBox(context.app, HelpFileMessage(context.programPath, path),
                       tv::mfError | tv::mfOKButton);
        return false;
    }
    tv::HelpWindow window(std::move(*file), helpContext);
    window.helpCtx = tv::hcHelpWindow;
    ExecuteDialog(context, window);
    return true;
}

} // namespace kestrova
