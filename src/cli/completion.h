// Shell completions for bash, zsh and fish, generated from the commands' option tables, so
// that a new option completes as soon as it is in its table.
#pragma once

#include "cli/command_line.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrova::cli {

// The shells a script is made for.
std::span<const std::string_view> CompletionShells();

// The script for the shell ("bash", "zsh" or "fish"); nothing for another shell.
std::optional<std::string> CompletionScript(std::string_view shell, CommandList commands);

} // namespace kestrova::cli
