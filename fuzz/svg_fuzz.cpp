// libFuzzer target for the SVG parser and the tessellator.
// Build and run (clang-16 and libclang-rt-16-dev), from the repository root:
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16
//   -DCMAKE_CXX_COMPILER=clang++-16 -DHUEFILL_FUZZ=ON -DHUEFILL_TESTS=OFF && cmake --build build/fuzz --target fuzz_svg
//   && mkdir -p fuzz/corpus-work/svg && build/fuzz/fuzz/fuzz_svg -max_total_time=600 -max_len=65536 -timeout=10
//   -rss_limit_mb=2048 fuzz/corpus-work/svg fuzz/corpus/svg
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/vector/Vector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::LogCapture quiet(false);  // refusals are expected; keep the output readable
  quiet.Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::VectorScene scene = platform::ParseSvg(text);
  if (!scene.Ok()) return 0;
  const auto geometry = platform::TessellateScene(*scene.root, platform::TessellationOptions::Low());
  for (const auto& g : geometry) {
    for (uint32_t index : g.indices)
      if (index >= g.vertices.size()) __builtin_trap();  // an index outside the vertices is a bug
  }
  const platform::VectorMesh mesh = platform::FillMesh(geometry, 100, false);
  const platform::VectorSprite sprite = platform::BuildSprite(geometry, 100, {0.5f, 0.5f}, 8, true);
  (void)mesh;
  (void)sprite;
  return 0;
}
