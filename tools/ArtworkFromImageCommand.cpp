// huefill-tool artwork from-image: a photo, a scan or a flat drawing to an artwork of the game.
#include <charconv>
#include <filesystem>
#include <iostream>

#include "artwork/ArtworkChecker.h"
#include "imagetrace/ImageTrace.h"
#include "platform/core/Log.h"
#include "platform/io/IO.h"
#include "tools/ToolCommand.h"

namespace {

constexpr const char* USAGE =
    "artwork from-image IN.(png|jpg|svg) -o OUT.svg [--colours N] [--detail low|medium|high] [--id ID]";

// Returns the exit code for wrong usage, so that a caller can print and leave in one statement.
int Usage() {
  std::cerr << "usage: huefill-tool " << USAGE << "\n";
  return 2;
}

// Returns 0 on success, 2 for bad arguments or a picture the tracer blames on the input, and 1 for
// other tracing failures or a failed write.
int FromImage(const std::vector<std::string>& args) {
  std::string in, out, id;
  imagetrace::TraceOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "-o" && hasValue) {
      out = args[++i];
    } else if (a == "--id" && hasValue) {
      id = args[++i];
    } else if (a == "--colours" && hasValue) {
      const std::string& v = args[++i];
      // from_chars stops at the first character that is not part of the number, so the end is
      // compared too: 12x parses as 12 but is refused. A number too large for the field is
      // reported through ec.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), options.colours);
      if (ec != std::errc() || end != v.data() + v.size() || options.colours < 2 ||
          options.colours > artwork::MAX_PALETTE) {
        std::cerr << "artwork from-image: --colours needs a whole number from 2 to " << artwork::MAX_PALETTE << "\n";
        return 2;
      }
    } else if (a == "--detail" && hasValue) {
      const std::string& v = args[++i];
      if (v == "low") options.detail = imagetrace::Detail::Low;
      else if (v == "medium") options.detail = imagetrace::Detail::Medium;
      else if (v == "high") options.detail = imagetrace::Detail::High;
      else {
        std::cerr << "artwork from-image: --detail is low, medium or high\n";
        return 2;
      }
    } else if (in.empty() && !a.starts_with("-")) {
      in = a;
    } else {
      return Usage();
    }
  }
  if (in.empty() || out.empty()) return Usage();
  // Taken from the output name, so -o art/cat.svg without --id gives cat.
  if (id.empty()) id = std::filesystem::path(out).stem().string();
  const std::optional<std::string> bytes = platform::ReadFile(in);
  if (!bytes) {
    std::cerr << "artwork from-image: cannot read " << in << "\n";
    return 2;
  }
  // The reason below is the one message; the decoders' own log lines would only repeat it.
  imagetrace::PictureArtwork result;
  {
    // Lives only for this block, so that log lines from the write further down are not held back.
    // That is also why result is declared outside it.
    platform::LogCapture quiet(false);
    // The span only views the file's bytes, so bytes has to stay alive and unchanged during the
    // call.
    result = imagetrace::ArtworkFromPicture(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                                            id, options, nullptr);
  }
  if (!result.Ok()) {
    std::cerr << "artwork from-image: " << in << ": " << result.error << "\n";
    // Lets a script tell a picture it should replace (2) from a failure that is not the picture's
    // fault (1).
    return result.badInput ? 2 : 1;
  }
  if (!platform::AtomicFile::Write(out, result.artwork.svg)) return 1;
  const artwork::CompileResult& a = result.artwork;
  std::cout << id << ": " << a.regions << " regions, " << a.paletteSize << " palette colours, " << a.labelled
            << " labelled\n";
  return 0;
}

// USAGE is a compile-time constant, so it is ready when this object is built before main.
tools::ToolCommandRegistration reg("artwork from-image",
                                   std::string(USAGE) + "   make a colour-by-number artwork from a picture", FromImage);

}  // namespace
