#pragma once
// A thumbnail plan cut into the stage's meshes on the planning thread, so that the frame that
// builds the stage only makes its objects.
#include <cstddef>
#include <vector>

#include "library/ThumbnailPlan.h"
#include "platform/core/Mesh.h"

/// Pieces in drawing order, cut into groups of at most TRIANGLES_PER_FRAME triangles: each
/// group is drawn in a frame of its own, so that no frame of the gallery draws the whole picture.
struct ThumbnailMeshes {
  static constexpr size_t TRIANGLES_PER_FRAME = 32768;

  struct Part {
    platform::MeshPtr mesh;
    int region = -1;  ///< index into plan.regions (its material); -1 for line art
  };
  /// The plan; its meshes are moved into the parts.
  ThumbnailPlan plan;
  /// At least one group; the special picture goes into the first.
  std::vector<std::vector<Part>> frames;
};

/// Cuts `plan`'s regions and line art into groups of parts (no GL needed).
ThumbnailMeshes CutThumbnailMeshes(ThumbnailPlan plan);
