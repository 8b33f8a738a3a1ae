// huefill-tool replay export: the fill replay of a coloured artwork as an animated PNG,
// drawn by the game's own replay stage, headless.
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "engine/eState.h"
#include "library/ReplayExport.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"
#include "tools/ToolCommand.h"

namespace {

constexpr const char* USAGE = "replay export ID --data-dir DIR -o OUT.png [--size N] [--seconds S] [--freestyle]";

int Usage() {
  std::fprintf(stderr, "usage: huefill-tool %s\n", USAGE);
  return 2;
}

// Succeeds only if the whole text is a number. from_chars stops at the first character it cannot
// use, so "64px" yields 64 but leaves `end` at the 'p' and is refused by the second test. Empty
// text fails through `ec`.
template <class T>
bool Number(const std::string& text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int Export(const std::vector<std::string>& args) {
  std::string id, dataDir, out;
  ReplayExportOptions options;
  bool freestyle = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--data-dir" || a == "-o" || a == "--size" || a == "--seconds";
    // This must come before the `++i` reads below: an option that is the last word has no value,
    // and `args[++i]` would index past the end.
    if (valued && i + 1 >= args.size()) return Usage();
    if (a == "--data-dir") {
      dataDir = args[++i];
    } else if (a == "-o") {
      out = args[++i];
    } else if (a == "--size") {
      if (!Number(args[++i], options.size) || options.size < 16 || options.size > ReplayExportOptions::MAX_SIZE) {
        std::fprintf(stderr, "huefill-tool: --size needs a whole number from 16 to %d\n",
                     ReplayExportOptions::MAX_SIZE);
        return 2;
      }
    } else if (a == "--seconds") {
      // Negating the accepted range also refuses a NaN, for which both comparisons are false;
      // testing for `<= 0 || > 600` would let it through.
      if (!Number(args[++i], options.seconds) || !(options.seconds > 0 && options.seconds <= 600)) {
        std::fprintf(stderr, "huefill-tool: --seconds needs a number above 0, at most 600\n");
        return 2;
      }
    } else if (a == "--freestyle") {
      freestyle = true;
    } else if (id.empty() && !a.empty() && a[0] != '-') {
      // Only the first bare word becomes the ID. A second one, or an unknown option, falls through
      // to the usage error.
      id = a;
    } else {
      return Usage();
    }
  }
  if (id.empty() || dataDir.empty() || out.empty()) return Usage();
  // Set before the first path is requested, so that the artwork is looked up in the folder given
  // on the command line.
  platform::DataFolder::SetOverride(dataDir);
  const auto textPath = platform::DataFolder::FilePath(id);
  // An ID without a path and a file that cannot be read both end as nullopt, so one message covers
  // both.
  const std::optional<std::string> text = textPath ? platform::ReadFile(*textPath) : std::nullopt;
  if (!text) {
    std::fprintf(stderr, "huefill-tool: no artwork text \"%s\" in %s\n", id.c_str(), dataDir.c_str());
    return 2;
  }
  ArtworkStageInput input;
  input.svgText = *text;
  input.filename = id;
  input.mode = freestyle ? eState::Freestyle : eState::Basic;
  input.specialImagePath = textPath->string();
  input.lineThickness = 1.4f;
  // Each mode has its own progress file: ID `cat` gives `cat.kov`, or `cat_freestyle.kov` with
  // --freestyle. If the file does not exist, `input.progress` keeps its default and the export
  // still goes ahead.
  const std::string progressFile = id + (freestyle ? "_freestyle.kov" : ".kov");
  if (SVG::Utils::FileExist(progressFile))
    input.progress = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(progressFile);

  // Declared before `device`, so on return the device handle is destroyed first and the engine
  // after it.
  platform::Engine engine;
  platform::GfxDeviceOptions deviceOptions;
  deviceOptions.headless = true;
  deviceOptions.width = deviceOptions.height = 16;  // the replay draws into its own target
  auto device = platform::GfxDevice::Create(deviceOptions);
  if (!device) return 1;
  platform::Graphics::Attach(engine);
  auto* exporter = platform::GameObject::Create("exporter")->AddComponent<ReplayExporter>();
  bool written = false;
  // The return value tells only whether the export could start. The result arrives later through
  // the callback, which sets `written` while the loop below steps the engine by a fixed 1/60
  // second until the exporter is no longer busy.
  if (!exporter->Start(input, out, options, {}, [&](bool ok) { written = ok; })) {
    std::fprintf(stderr, "huefill-tool: %s cannot be drawn\n", id.c_str());
    return 2;
  }
  while (exporter->Busy()) engine.Step(1.0f / 60.0f);
  // Still false if the callback reported failure or never ran, so a missing report counts as a
  // failed write.
  if (!written) {
    std::fprintf(stderr, "huefill-tool: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

tools::ToolCommandRegistration reg("replay export", std::string(USAGE) + "   the fill replay as an animated PNG",
                                   Export);

}  // namespace
