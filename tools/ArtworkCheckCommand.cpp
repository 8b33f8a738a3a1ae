// huefill-tool artwork check: validates artworks against the document conventions and the
// library's quality rules.
#include <filesystem>
#include <iostream>

#include "artwork/ArtworkChecker.h"
#include "platform/io/IO.h"
#include "tools/ToolCommand.h"

namespace {

// Returns 0 when no artwork has a problem, 1 when at least one has and 2 when no file is named.
int Check(const std::vector<std::string>& args) {
  artwork::CheckRules rules = artwork::CheckRules::Library;
  std::vector<std::string> files;
  // All arguments are read before any file is checked, so the option applies to every file
  // wherever it stands.
  for (const std::string& a : args) {
    if (a == "--conventions") rules = artwork::CheckRules::Conventions;
    else files.push_back(a);
  }
  if (files.empty()) {
    std::cerr << "usage: huefill-tool artwork check [--conventions] FILE...\n";
    return 2;
  }
  int bad = 0;
  for (const std::string& path : files) {
    const std::optional<std::string> text = platform::ReadFile(path);
    std::vector<std::string> problems;
    // An unreadable file counts as a problem of that file, so the remaining ones are still
    // checked. The name passed to the checker is the bare stem: art/cat.svg gives cat.
    if (!text) problems.emplace_back("cannot be read");
    else problems = artwork::CheckArtwork(*text, std::filesystem::path(path).stem().string(), rules);
    for (const std::string& p : problems) std::cout << path << ": " << p << "\n";
    if (!problems.empty()) ++bad;
  }
  if (bad) std::cout << bad << " of " << files.size() << " artworks have problems\n";
  return bad ? 1 : 0;
}

// Constructed before main runs, which ties the command's words to Check. The unnamed namespace
// lets each command have its own reg.
tools::ToolCommandRegistration reg(
    "artwork check",
    "artwork check [--conventions] FILE...   validate artworks, one line per problem: the "
    "document conventions and the library's quality rules (--conventions: only those the "
    "game needs to open one)",
    Check);

}  // namespace
