// huefill-tool artwork check: validates artworks against the document conventions.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/ToolCommand.h"
#include "artwork/ArtworkChecker.h"

namespace {

int Check(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::cerr << "usage: huefill-tool artwork check FILE...\n";
    return 2;
  }
  int bad = 0;
  for (const std::string& path : args) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> problems;
    if (!in) {
      problems.push_back("cannot be read");
    } else {
      std::ostringstream text;
      text << in.rdbuf();
      problems = artwork::CheckArtwork(text.str(), std::filesystem::path(path).stem().string());
    }
    for (const std::string& p : problems) std::cout << path << ": " << p << "\n";
    if (!problems.empty()) ++bad;
  }
  if (bad) std::cout << bad << " of " << args.size() << " artworks have problems\n";
  return bad ? 1 : 0;
}

tools::ToolCommandRegistration reg("artwork check", "artwork check FILE...   validate artworks; one line per problem",
                                   Check);

}  // namespace
