#pragma once
// Thumbnails rendered off screen: the artwork rebuilt from its text and progress on a stage
// at (10, 0, 0), drawn by a camera of its own into a 300 x 300 target, written as an RGB
// PNG beside the progress file and kept on the record.
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/HDWallpaper.h"
#include "engine/eState.h"
#include "library/ThumbnailLoader.h"
#include "library/ThumbnailMeshes.h"
#include "library/ThumbnailPlan.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

/// Lives on the gallery manager's object. Renders one thumbnail at a time: a request made
/// while another is under way waits for it, so a capture always shows its own artwork.
class ThumbnailRenderer : public platform::Component {
 public:
  /// World position of the stage, away from everything the gallery draws.
  static inline const platform::Vec3 STAGE_POSITION{10, 0, 0};
  /// The layer only the thumbnail camera draws.
  static constexpr int THUMBNAIL_LAYER = 29;

  /// Regions with a plain colour, line art, and (copied per region) gradients. Plain
  /// materials when left empty.
  platform::MaterialPtr svgMat, svgGradientMaterial;
  /// Where finished thumbnails are delivered and cached; must be set before the first request.
  platform::Ref<ThumbnailLoader> loader;

  /// Renders the thumbnail of `wallpaper` (text `svgText`) in `mode`: reads its progress
  /// file of that mode (none: every region white), tessellates on worker threads, captures
  /// at an end of frame and reads the pixels back over the next frames, makes them the
  /// record's wallpaper_image and delivers it through the loader, then writes <id>.png
  /// (basic) or <id>_freestyle.png (freestyle) atomically from a worker thread. Busy until
  /// the file is written.
  /// A request for a record and mode already waiting is not repeated.
  void CreateImage(HDWallpaper* wallpaper, const std::string& svgText, eState mode);
  /// A thumbnail is being rendered or waits to be.
  bool Busy() const { return running || !pending.empty(); }

  /// The stage of the capture under way, or nullptr.
  platform::GameObject* imageParent() const { return stage.Get(); }

 protected:
  void OnDestroy() override;

 private:
  struct Job {
    HDWallpaper* wallpaper;
    std::string svgText;
    eState mode;
  };
  platform::Routine RenderAll();
  /// The stage's groups of pieces to draw one a frame, inactive.
  std::vector<platform::GameObject*> BuildStage(const ThumbnailMeshes& meshes);
  platform::Camera* CameraFor(const platform::Rect& viewBox);
  /// Worker thread: writes the RGB PNG of `pixels` to `path`; whether it is on disk.
  static bool WritePng(std::vector<platform::Color32> pixels, int width, int height,
                       std::optional<std::filesystem::path> path);
  void Deliver(const Job& job, const platform::TexturePtr& texture);
  /// Answers a request that could not be drawn with the picture the record already has.
  void DeliverUnchanged(HDWallpaper& wallpaper);

  std::deque<Job> pending;
  bool running = false;
  std::future<ThumbnailMeshes> planning;
  std::future<bool> saving;
  platform::Ref<platform::GameObject> stage;
  platform::Ref<platform::Camera> gradientCamera;
  std::shared_ptr<platform::RenderTarget> renderTexture;
};
