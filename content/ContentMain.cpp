// huefill-content: writes the generated drawings, or builds the whole artwork library.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/Generators.h"

namespace {

int Generate(const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  for (const auto& artwork : content::GenerateLibrary()) {
    std::ofstream(out / (artwork.id + ".svg")) << artwork.svg;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "generate") return Generate(args[1]);
  std::cerr << "usage: huefill-content generate OUTDIR\n";
  return 2;
}
