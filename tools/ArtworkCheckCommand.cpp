// huefill-tool artwork check: validates artworks against the document conventions.
#include <filesystem>
#include <iostream>

#include "tools/ToolCommand.h"
#include "artwork/ArtworkChecker.h"
#include "platform/io/IO.h"

namespace {

int Check(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::cerr << "usage: huefill-tool artwork check FILE...\n";
    return 2;
  }
  int bad = 0;
  for (const std::string& path : args) {
    const std::optional<std::string> text = platform::ReadFile(path);
    std::vector<std::string> problems;
    if (!text) problems.push_back("cannot be read");
    else problems = artwork::CheckArtwork(*text, std::filesystem::path(path).stem().string());
    for (const std::string& p : problems) std::cout << path << ": " << p << "\n";
    if (!problems.empty()) ++bad;
  }
  if (bad) std::cout << bad << " of " << args.size() << " artworks have problems\n";
  return bad ? 1 : 0;
}

tools::ToolCommandRegistration reg("artwork check", "artwork check FILE...   validate artworks; one line per problem",
                                   Check);

}  // namespace
