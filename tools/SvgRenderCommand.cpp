// huefill-tool svg render: draws an SVG file through the game's tessellation and gradient
// atlas into a PNG, on the CPU.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/gfx/VectorObjects.h"
#include "platform/io/IO.h"
#include "platform/vector/SoftwareRaster.h"
#include "platform/vector/Vector.h"
#include "tools/ToolCommand.h"

namespace {

constexpr const char* USAGE = "svg render IN.svg --size N -o OUT.png";

int Usage() {
  std::fprintf(stderr, "usage: huefill-tool %s\n", USAGE);
  return 2;
}

int Render(const std::vector<std::string>& args) {
  std::string in, out;
  int size = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--size" || args[i] == "-o") && i + 1 >= args.size()) return Usage();
    if (args[i] == "--size") {
      const std::string& v = args[++i];
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
      if (ec != std::errc() || end != v.data() + v.size() || size < 1 || size > 8192) {
        std::fprintf(stderr, "huefill-tool: --size needs a whole number from 1 to 8192\n");
        return 2;
      }
    } else if (args[i] == "-o") {
      out = args[++i];
    } else if (in.empty() && !args[i].empty() && args[i][0] != '-') {
      in = args[i];
    } else {
      return Usage();
    }
  }
  if (in.empty() || out.empty() || size == 0) return Usage();
  const std::optional<std::string> text = platform::ReadFile(in);
  if (!text) {
    std::fprintf(stderr, "huefill-tool: cannot read %s\n", in.c_str());
    return 2;
  }
  const platform::VectorScene scene = platform::ParseSvg(*text);
  if (!scene.Ok()) {
    std::fprintf(stderr, "huefill-tool: %s is not a drawable SVG: %s\n", in.c_str(), scene.error.c_str());
    return 2;
  }
  // Curves are flattened to a quarter of an output pixel: finer work would not show.
  const platform::Rect& vb = scene.viewport;
  const float unitsPerPixel = std::max(vb.width, vb.height) / static_cast<float>(size);
  platform::TessellationOptions tessellation = platform::TessellationOptions::High();
  tessellation.maxCordDeviation = std::max(tessellation.maxCordDeviation, 0.25f * unitsPerPixel);
  // Drawn on the CPU: one picture costs less than opening a GL device and compiling its shaders.
  platform::RgbaImage picture = platform::RasterizeVectorGeometry(
      platform::TessellateForDrawing(*scene.root, tessellation), vb, size, size);
  platform::Image image{picture.width, picture.height, std::move(picture.pixels)};
  const std::vector<uint8_t> png = platform::ImageCodec::EncodePng(image);
  if (png.empty() ||
      !platform::AtomicFile::Write(out, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
    std::fprintf(stderr, "huefill-tool: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

tools::ToolCommandRegistration reg("svg render", std::string(USAGE) + "   draw an SVG file into a PNG", Render);

}  // namespace
