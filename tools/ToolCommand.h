#pragma once
// Sub-commands of huefill-tool. Each command file registers itself with a static
// ToolCommandRegistration; main() dispatches on the first one or two words.
#include <functional>
#include <string>
#include <vector>

namespace tools {

/// Runs with the words after the command name; returns the process exit code
/// (0 success, 1 failure of the work, 2 bad usage or bad input).
using ToolCommandFn = std::function<int(const std::vector<std::string>& args)>;

struct ToolCommand {
  std::string name;   ///< e.g. "progress show"
  std::string usage;  ///< one line shown by --help
  ToolCommandFn run;
};

std::vector<ToolCommand>& ToolCommands();

struct ToolCommandRegistration {
  ToolCommandRegistration(std::string name, std::string usage, ToolCommandFn run) {
    ToolCommands().push_back({std::move(name), std::move(usage), std::move(run)});
  }
};

}  // namespace tools
