#pragma once
// Reading and tessellating an artwork on a worker thread while the loading cover shows.
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "artwork/ArtworkReader.h"
#include "platform/vector/Vector.h"

/// The first part of the work: what the line art needs. The worker goes on with the regions
/// while the main thread builds the line art.
struct LoadedLines {
  /// The document's view box as its text gives it (zero when it has none).
  platform::Rect viewBox;
  /// Whether the document could be read (ReadArtwork::Ok) and has a line-art group.
  bool ok = false, hasLineGroup = false;
  /// One mesh per line shape, the strokes widened by the format's factor; empty when the
  /// document cannot be read or has no line-art group.
  std::vector<platform::VectorMesh> meshes;
};

/// The rest: the artwork as read, and its regions' triangles.
struct LoadedArtwork {
  artwork::ReadArtwork art;
  /// Per region (in `art.regions` order): its fill's and its stroke's triangles, apart,
  /// since the fill is recoloured when the region is built. Empty without a colour group.
  struct Region {
    std::vector<platform::VectorGeometry> fill, stroke;
  };
  std::vector<Region> regions;
};

/// Starts at construction. Destroying the job (the scene closed while loading) stops it at
/// its next step and waits for that, so nothing runs on once the job is gone; the memory
/// the load freed goes back to the system then.
class ArtworkLoadJob {
 public:
  ArtworkLoadJob(std::string svgText, std::string id, artwork::ReadMode mode, platform::TessellationOptions options);
  ~ArtworkLoadJob();
  ArtworkLoadJob(const ArtworkLoadJob&) = delete;
  ArtworkLoadJob& operator=(const ArtworkLoadJob&) = delete;

  bool LinesReady() const;
  /// The first part, waiting for it if need be; once.
  LoadedLines TakeLines();
  bool Ready() const;
  /// The rest, waiting for it if need be; once, after TakeLines.
  LoadedArtwork Take();

 private:
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  std::future<LoadedLines> lines;
  std::future<LoadedArtwork> work;
  bool taken = false;
};
