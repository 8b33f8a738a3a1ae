// huefill-tool: command-line tools for players and artwork authors.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/ToolCommand.h"

namespace tools {
// The list is built on the first call, so registrations in other source files can add to it
// whatever order their globals are initialised in. A namespace-scope vector might not be
// constructed yet at that point.
std::vector<ToolCommand>& ToolCommands() {
  static std::vector<ToolCommand> commands;
  return commands;
}
}  // namespace tools

static void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: huefill-tool COMMAND [ARGS...]\n\ncommands:\n");
  // A copy, so sorting for display leaves the registered list in its own order.
  auto commands = tools::ToolCommands();
  std::sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (const auto& c : commands) std::fprintf(out, "  %s\n", c.usage.c_str());
}

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    PrintUsage(words.empty() ? stderr : stdout);
    return words.empty() ? 2 : 0;
  }
  // Longest matching name wins, so "artwork compile" beats a hypothetical "artwork".
  const tools::ToolCommand* best = nullptr;
  size_t bestWords = 0;
  for (const auto& c : tools::ToolCommands()) {
    std::vector<std::string> nameWords;
    size_t start = 0;
    // Splits the name at spaces. For "svg render" (10 characters) `start` goes 0, 4, 11: the last
    // word sets `end` to 10, and stepping past it ends the loop.
    while (start <= c.name.size()) {
      size_t end = c.name.find(' ', start);
      if (end == std::string::npos) end = c.name.size();
      nameWords.push_back(c.name.substr(start, end - start));
      start = end + 1;
    }
    if (nameWords.size() <= words.size() && nameWords.size() > bestWords &&
        std::equal(nameWords.begin(), nameWords.end(), words.begin())) {
      best = &c;
      bestWords = nameWords.size();
    }
  }
  if (!best) {
    std::fprintf(stderr, "huefill-tool: unknown command '%s'\n", words[0].c_str());
    PrintUsage(stderr);
    return 2;
  }
  // The command gets only the words after its name: `progress show FILE` passes just FILE.
  return best->run(std::vector<std::string>(words.begin() + bestWords, words.end()));
}
