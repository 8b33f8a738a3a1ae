#pragma once
// The fill replay saved as an animated PNG: the same stage as the replay on the actions
// screen, photographed once per frame, long replays grouping several fills a frame.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "library/ArtworkStage.h"
#include "library/StageCamera.h"
#include "platform/core/Core.h"

struct ReplayExportOptions {
  /// Edge of the picture in pixels, 16 .. MAX_SIZE.
  int size = 512;
  /// Length of the filling part; 0 picks 0.05 s a fill, between 2 and 20 seconds.
  float seconds = 0;
  static constexpr int MAX_SIZE = 1024;
  /// Frames showing fills; a longer replay groups fills.
  static constexpr size_t MAX_FILL_FRAMES = 240;
  /// The blank first frame and the finished last one stay up this long.
  static constexpr float BLANK_SECONDS = 0.5f;
  static constexpr float HOLD_SECONDS = 2.0f;
};

/// How many fills each frame shows in all: frame i shows fills 0 .. ends[i] - 1. One entry
/// per fill up to `maxFrames`, else `maxFrames` entries spread evenly, the last `fills`.
std::vector<size_t> ReplayFrameEnds(size_t fills, size_t maxFrames);

/// On any active object; one export at a time, a frame a game frame.
class ReplayExporter : public platform::Component {
 public:
  static constexpr int EXPORT_LAYER = 26;
  static inline const platform::Vec3 EXPORT_POSITION{50, 0, 0};

  /// Starts writing the replay of `input` (its progress record gives the fills) to `out`
  /// (atomically); `done` gets whether the file was written. False (logged, `done` not
  /// called) when it cannot start: busy, no graphics device, or an unreadable artwork.
  bool Start(const ArtworkStageInput& input, const std::filesystem::path& out, ReplayExportOptions options,
             const SVGUtils::ShapeMaterials& materials, std::function<void(bool)> done);
  bool Busy() const { return busy; }

 protected:
  void OnDestroy() override;

 private:
  platform::Routine Run(std::filesystem::path out, ReplayExportOptions options, std::function<void(bool)> done);
  ArtworkStage stage;
  StageCamera camera;
  platform::Ref<platform::GameObject> holder;
  bool busy = false;
};
