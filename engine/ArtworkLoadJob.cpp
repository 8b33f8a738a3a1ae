/*
 * Loads an artwork on one async worker and hands it over in two parts. The constructor starts the
 * worker, which reads the document, tessellates the line art and fulfils a promise with it, then
 * goes on to the regions, returned as the task's own result. LinesReady and Ready poll the two
 * futures without blocking; TakeLines and Take empty them. A shared flag lets the destructor cut
 * the tessellation loops short.
 */
#include "engine/ArtworkLoadJob.h"

#include <algorithm>
#include <chrono>

#include "artwork/ArtworkFormat.h"
#include "core/Utils.h"
#include "engine/ParallelTessellation.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FreeMemory.h"

using namespace platform;

namespace {

// Shapes tessellated between two looks at the cancel flag.
constexpr size_t CHUNK = 512;

void TessellateLines(const artwork::ReadArtwork& art, LoadedLines& out, const TessellationOptions& options,
                     const std::atomic<bool>& cancelled) {
  out.ok = art.scene.Ok();
  out.hasLineGroup = art.hasLineGroup;
  if (!out.ok || !art.hasLineGroup) return;
  // Widens the shapes in place, through the pointers `art` holds: a second run over the same
  // artwork would widen them again.
  for (const VectorShapePtr& line : art.lines)
    if (line && line->pathProps.stroke)
      line->pathProps.stroke->halfThickness *= static_cast<float>(artwork::LINE_STROKE_FACTOR);
  // 1200 lines go as chunks of 512, 512 and 176; once here, a cancel waits only for the chunk in
  // hand.
  for (size_t start = 0; start < art.lines.size() && !cancelled.load(); start += CHUNK) {
    const auto from = art.lines.begin() + static_cast<std::ptrdiff_t>(start);
    const std::vector<VectorShapePtr> chunk(
        from, from + static_cast<std::ptrdiff_t>(std::min(CHUNK, art.lines.size() - start)));
    for (VectorMesh& mesh : SVGUtils::TessellateLines(art.lineTransform, chunk, options))
      out.meshes.push_back(std::move(mesh));
  }
}

void TessellateRegions(LoadedArtwork& out, const TessellationOptions& options, const std::atomic<bool>& cancelled) {
  const std::vector<artwork::ReadRegion>& regions = out.art.regions;
  if (!out.art.hasColorGroup) return;
  // Sized up front, so a cancelled run still has one entry per region, the unreached ones empty.
  out.regions.resize(regions.size());
  for (size_t start = 0; start < regions.size() && !cancelled.load(); start += CHUNK) {
    const size_t end = std::min(regions.size(), start + CHUNK);
    // Fills and strokes apart: a fill is recoloured when its region is built (blank
    // regions are white), which changes nothing of its triangles.
    std::vector<VectorNodePtr> scenes;
    for (size_t i = start; i < end; ++i) {
      const artwork::ReadRegion& region = regions[i];
      auto fill = std::make_shared<VectorShape>(*region.shape);
      fill->pathProps.stroke.reset();
      scenes.push_back(VectorNode::Single(fill, region.transform));
      VectorNodePtr outline;
      if (region.shape->pathProps.stroke) {
        auto strokeOnly = std::make_shared<VectorShape>(*region.shape);
        strokeOnly->fill = VectorFill();
        outline = VectorNode::Single(strokeOnly, region.transform);
      }
      // Pushed even when null, to keep two scenes per region: in the chunk starting at 512, region
      // 514 finds its fill at index 4 and its stroke at 5.
      scenes.push_back(outline);
    }
    auto geometry = TessellateInParallel(scenes, options);
    for (size_t i = start; i < end; ++i)
      out.regions[i] = {std::move(geometry[2 * (i - start)]), std::move(geometry[2 * (i - start) + 1])};
  }
}

}  // namespace

ArtworkLoadJob::ArtworkLoadJob(std::string svgText, std::string id, artwork::ReadMode mode,
                               TessellationOptions options) {
  BackgroundWork::Begin();
  std::promise<LoadedLines> linesPromise;
  lines = linesPromise.get_future();
  // The worker holds its own reference to the flag and does not capture `this`, so it touches no
  // member of the job.
  work = std::async(std::launch::async, [svgText = std::move(svgText), id = std::move(id), mode, options,
                                         cancelled = cancelled, linesPromise = std::move(linesPromise)]() mutable {
    LoadedArtwork out;
    out.art = artwork::ReadCompiledArtwork(svgText, id, mode);
    LoadedLines first;
    first.viewBox = SVG::Utils::GetViewBox(svgText);
    // The text is read no more: it would stay with this worker's task until the job ends.
    std::string().swap(svgText);
    TessellateLines(out.art, first, options, *cancelled);
    linesPromise.set_value(std::move(first));
    TessellateRegions(out, options, *cancelled);
    return out;
  });
}

ArtworkLoadJob::~ArtworkLoadJob() {
  cancelled->store(true);
  if (work.valid()) work.wait();
  if (!taken) BackgroundWork::End();
  // The tessellations were made in the worker threads' heaps and freed from this one once
  // built into meshes; the pages they leave free would otherwise stay resident.
  ReturnFreeMemory();
}

namespace {
template <class T>
bool IsReady(const std::future<T>& f) {
  // Once get() has emptied a future it is no longer valid and must not be waited on; it then
  // counts as not ready.
  return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
}  // namespace

bool ArtworkLoadJob::LinesReady() const { return IsReady(lines); }
bool ArtworkLoadJob::Ready() const { return IsReady(work); }

LoadedLines ArtworkLoadJob::TakeLines() { return lines.valid() ? lines.get() : LoadedLines{}; }

LoadedArtwork ArtworkLoadJob::Take() {
  if (!work.valid()) return {};
  // get() rethrows what the worker threw; `taken` is then still false, which leaves the matching
  // End to the destructor.
  LoadedArtwork out = work.get();
  taken = true;
  BackgroundWork::End();
  return out;
}
