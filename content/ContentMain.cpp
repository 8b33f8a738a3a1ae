// huefill-content: writes the generated drawings, or builds the whole artwork library.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/Generators.h"
#include "content/LibraryBuild.h"
#include "content/Subdivision.h"
#include "platform/io/IO.h"

namespace {

int Generate(const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  // The first failed write ends the run with 1; drawings written before it stay in the folder.
  for (const auto& artwork : content::GenerateLibrary())
    if (!platform::AtomicFile::Write(out / (artwork.id + ".svg"), artwork.svg)) return 1;
  return 0;
}

// Tries the subdivision on one drawing, to look at before listing it.
int Subdivide(const std::vector<std::string>& args) {
  content::SubdivisionOptions options;
  // The style and the region count are optional; an unknown style name falls back to cells.
  if (args.size() > 3)
    options.style = args[3] == "triangles" ? content::SubdivisionStyle::Triangles
                    : args[3] == "bands"   ? content::SubdivisionStyle::Bands
                                           : content::SubdivisionStyle::Cells;
  // Text that is not a number reads as 0 and is raised to 1, so "abc" asks for one region. Without
  // this argument the default target stays.
  if (args.size() > 4) options.targetRegions = std::max(1, std::atoi(args[4].c_str()));
  const auto source = platform::ReadFile(args[1]);
  // An unreadable input file and a failed subdivision both end up as an empty string, so the test
  // below covers the two with one message.
  const std::string svg = source ? content::SubdivideDrawing(*source, "subdivided", options) : "";
  if (svg.empty()) {
    std::cerr << "huefill-content: " << args[1] << " could not be subdivided\n";
    return 1;
  }
  return platform::AtomicFile::Write(args[2], svg) ? 0 : 1;
}

int Usage() {
  std::cerr << "usage: huefill-content generate OUTDIR\n"
               "       huefill-content build --resources DIR --cache DIR --source CONTENTDIR --tool HUEFILL_TOOL "
               "[--packs NODE_MODULES] [--clipart OPENCLIPART_SVG] [--jobs N]\n"
               "       huefill-content subdivide IN.svg OUT.svg [cells|triangles|bands] [REGIONS]\n";
  // 2 marks a wrong command line, apart from the 1 that failed work returns.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "generate") return Generate(args[1]);
  // Subdivide reads args[1] and args[2] unchecked, so this length test must come first.
  if (args.size() >= 3 && args[0] == "subdivide") return Subdivide(args);
  if (args.empty() || args[0] != "build") return Usage();
  content::LibraryBuildOptions options;
  // Options come in pairs of key and value after the command: "build --cache a --jobs 4" is read
  // at i = 1 and i = 3. An unknown key stops with the usage text.
  for (size_t i = 1; i + 1 < args.size(); i += 2) {
    const std::string& key = args[i];
    const std::string& value = args[i + 1];
    if (key == "--resources") options.resources = value;
    else if (key == "--cache") options.cache = value;
    else if (key == "--source") options.source = value;
    else if (key == "--tool") options.tool = value;
    else if (key == "--packs") options.packs = value;
    else if (key == "--clipart") options.clipart = value;
    else if (key == "--jobs") options.jobs = std::max(1, std::atoi(value.c_str()));
    else return Usage();
  }
  // These four are required; packs, clipart and jobs may be left out.
  if (options.resources.empty() || options.cache.empty() || options.source.empty() || options.tool.empty())
    return Usage();
  return content::BuildLibrary(options);
}
