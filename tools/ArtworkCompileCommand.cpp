// huefill-tool artwork compile: a flat-colour drawing to an artwork of the game.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "artwork/ArtworkCompiler.h"
#include "platform/io/IO.h"
#include "tools/ToolCommand.h"

namespace {

using platform::ReadFile;

// Returns 0 on success, 2 for bad arguments or input that cannot be read or converted, and 1 when
// the output cannot be written.
int Compile(const std::vector<std::string>& args) {
  std::string in, out;
  artwork::CompileOptions options;
  std::string special;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but stands last matches none of the branches and ends in the
    // usage text, as does a second input name. Where there is a value, ++i steps over it so that
    // it is not read as an argument of its own.
    const bool hasValue = i + 1 < args.size();
    if (a == "-o" && hasValue) out = args[++i];
    else if (a == "--id" && hasValue) options.id = args[++i];
    else if (a == "--special" && hasValue) special = args[++i];
    else if (a == "--line-width" && hasValue) options.lineWidth = std::stod(args[++i]);
    else if (a == "--fit-content") options.fitContent = true;
    else if (in.empty() && !a.starts_with("-")) in = a;
    else {
      std::cerr << "usage: huefill-tool artwork compile IN.svg -o OUT.svg [--id ID] [--special PICTURE.png] "
                   "[--line-width W] [--fit-content]\n";
      return 2;
    }
  }
  if (in.empty() || out.empty()) {
    std::cerr << "artwork compile: needs IN.svg and -o OUT.svg\n";
    return 2;
  }
  // The default comes from the output name, not the input: -o art/cat.svg gives the id cat.
  if (options.id.empty()) options.id = std::filesystem::path(out).stem().string();
  const auto text = ReadFile(in);
  if (!text) {
    std::cerr << "artwork compile: cannot read " << in << "\n";
    return 2;
  }
  // The picture is optional, but once named it must be readable; otherwise the command stops
  // before compiling and writes nothing.
  if (!special.empty()) {
    const auto picture = ReadFile(special);
    if (!picture) {
      std::cerr << "artwork compile: cannot read the special picture " << special << "\n";
      return 2;
    }
    // Copied, because picture ends with this block while options is needed for the compile below.
    options.specialPicture.assign(picture->begin(), picture->end());
  }
  const artwork::CompileResult result = artwork::CompileArtwork(*text, options);
  // Checked before the write, so a failed conversion never touches the output file.
  if (!result.Ok()) {
    std::cerr << "artwork compile: cannot convert " << in << ": " << result.error << "\n";
    return 2;
  }
  // On any failure (logged) an earlier output stays whole.
  if (!platform::AtomicFile::Write(out, result.svg)) return 1;
  std::cout << options.id << ": " << result.regions << " regions, " << result.labelled << " labelled, "
            << result.lineColoured << " too small to label (given the line colour), " << result.paletteSize
            << " palette colours, line art " << (result.ownLineLayer ? "from the drawing" : "from region outlines")
            << "\n";
  return 0;
}

tools::ToolCommandRegistration reg("artwork compile",
                                   "artwork compile IN.svg -o OUT.svg [--id ID] [--special PICTURE.png]   "
                                   "make a colour-by-number artwork from a flat-colour drawing",
                                   Compile);

}  // namespace
