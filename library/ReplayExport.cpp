/*
 * Draws a replay off screen and saves it as an animated PNG. Start builds the stage and its camera
 * under a temporary object and launches Run, which applies the fills group by group, hands the
 * writer one picture per end of frame, then tears the stage down and writes the file. The busy
 * flag covers that whole span, because stage, camera and holder serve a single export at a time.
 */
#include "library/ReplayExport.h"

#include <algorithm>

#include "library/AnimatedPng.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"

using namespace platform;

// Each end is i * fills / frames rounded up, so the last is exactly `fills`: 10 fills in 4 frames
// give 3, 5, 8, 10. Zero fills give an empty list without reaching the division.
std::vector<size_t> ReplayFrameEnds(size_t fills, size_t maxFrames) {
  std::vector<size_t> ends;
  const size_t frames = std::min(fills, std::max<size_t>(1, maxFrames));
  for (size_t i = 1; i <= frames; ++i) ends.push_back((i * fills + frames - 1) / frames);
  return ends;
}

namespace {
std::vector<uint8_t> Rgb(const Texture& texture) {
  // Texture rows run bottom up; the file's run top down.
  const int w = texture.Width(), h = texture.Height();
  const std::vector<Color32>& pixels = texture.Pixels();
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32& p = pixels[static_cast<size_t>(h - 1 - y) * w + x];
      uint8_t* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      out[0] = p.r, out[1] = p.g, out[2] = p.b;
    }
  return rgb;
}
}  // namespace

bool ReplayExporter::Start(const ArtworkStageInput& input, const std::filesystem::path& out,
                           ReplayExportOptions options, const SVGUtils::ShapeMaterials& materials,
                           std::function<void(bool)> done) {
  if (busy || !GfxDevice::Current() || !GetGameObject().ActiveInHierarchy()) {
    Log::Warning(busy ? "Replay export: one is already running" : "Replay export: nothing can be drawn here");
    return false;
  }
  options.size = std::clamp(options.size, 16, ReplayExportOptions::MAX_SIZE);
  GameObject* root = GameObject::Create("replay export", &GetGameObject());
  holder = root;
  if (!stage.Build(input, root, EXPORT_POSITION, EXPORT_LAYER, materials)) {
    Object::Destroy(root);
    return false;
  }
  camera.Create(root, EXPORT_POSITION, EXPORT_LAYER, options.size, stage.ViewBox());
  busy = true;
  StartRoutine(Run(out, options, std::move(done)));
  return true;
}

// The parameters are taken by value because the coroutine still uses them after Start has
// returned.
Routine ReplayExporter::Run(std::filesystem::path out, ReplayExportOptions options, std::function<void(bool)> done) {
  const std::vector<size_t> ends = ReplayFrameEnds(stage.StepCount(), ReplayExportOptions::MAX_FILL_FRAMES);
  float seconds = options.seconds > 0 ? options.seconds
                                      : std::clamp(0.05f * static_cast<float>(stage.StepCount()), 2.0f, 20.0f);
  const float perFrame = ends.empty() ? 0 : seconds / static_cast<float>(ends.size());
  AnimatedPngWriter writer(options.size, options.size);
  camera.SetActive(true);
  size_t shown = 0;
  // One picture more than there are ends, as frame 0 shows no fills. With ends 3, 5, 8, 10, frame
  // 2 applies fills 3 and 4.
  for (size_t frame = 0; frame <= ends.size(); ++frame) {
    if (frame > 0)
      for (; shown < ends[frame - 1]; ++shown) stage.Step(shown);
    co_await EndOfFrame{};
    const TexturePtr picture = camera.Read();
    // The last picture gets the hold time instead of perFrame: 10 fills over 2 s last 0.5 + 9 *
    // 0.2 + 2 = 4.3 s.
    const bool last = frame == ends.size();
    const float delay = last         ? ReplayExportOptions::HOLD_SECONDS
                        : frame == 0 ? ReplayExportOptions::BLANK_SECONDS
                                     : perFrame;
    if (picture) writer.AddFrame(Rgb(*picture), delay);
  }
  camera.Release();  // its multisampled target is not kept between exports
  stage.Destroy();
  if (GameObject* root = holder.Get()) Object::Destroy(root);
  const std::vector<uint8_t> bytes = writer.Finish();
  const bool written = !bytes.empty() &&
                       AtomicFile::Write(out,
                                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) Log::Warning("Replay export: could not write " + out.string());
  // Cleared before the callback, so that `done` can start the next export.
  busy = false;
  if (done) done(written);
}

void ReplayExporter::OnDestroy() { busy = false; }
