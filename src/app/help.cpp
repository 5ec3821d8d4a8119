#include "app/help.h"

#include "core/program_state.h"
#include "tv/help_window.h"
#include "tv/msgbox.h"

#include <filesystem>
#include <system_error>

namespace kestrova {

namespace fs = std::filesystem;

std::string ProgramPath(const char* argument0) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self.string();
    return argument0 != nullptr ? argument0 : "";
}

namespace {

bool IsHelpCandidate(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

} // namespace

std::string FindHelpFile(const std::string& programPath) {
    const fs::path program(programPath);
    const fs::path stem = program.stem();
    if (stem.empty()) return {};
    const fs::path names[] = {fs::path(stem) += ".HLP", fs::path(stem) += ".hlp"};
    for (const fs::path& name : names)
        if (IsHelpCandidate(name)) return name.string();
    const fs::path directory = program.parent_path();
    if (directory.empty()) return {};
    for (const fs::path& name : names)
        if (IsHelpCandidate(directory / name)) return (directory / name).string();
    return {};
}

bool ShowHelp(Context& context, std::uint16_t helpContext) {
    const std::string path = FindHelpFile(context.programPath);
    std::optional<tv::HelpFile> file;
    if (!path.empty()) file = tv::HelpFile::load(path);
    if (!file) {
        tv::messageBox(context.app, kHelpFileError, tv::mfError | tv::mfOKButton);
        return false;
    }
    tv::HelpWindow window(std::move(*file), helpContext);
    window.helpCtx = tv::hcHelpWindow;
    ExecuteDialog(context, window);
    return true;
}

} // namespace kestrova
