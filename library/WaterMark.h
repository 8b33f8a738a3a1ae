#pragma once
// The share picture: a finished artwork drawn off screen with the game's name in a corner,
// saved as "share.png" in the private data folder and handed to the share sheet.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/eState.h"
#include "library/ArtworkStage.h"
#include "library/StageCamera.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

using SharedEventHandler = platform::Event<const std::string&>;

/// One per scene (the colouring and the library scene), made by Create. Its first child is
/// the watermark stage `content`: the camera, the name plate and, while a picture is being
/// captured, the artwork. `content` and the camera (with its target) are active only
/// during a capture.
class WaterMark : public platform::Component {
 public:
  static constexpr const char* SHARE_FILE = "share.png";
  static constexpr int SHARE_SIZE = 756;
  /// The layer only the watermark camera draws.
  static constexpr int WATERMARK_LAYER = 27;
  /// Far from the colouring canvas, the thumbnail and the replay stages.
  static inline const platform::Vec3 STAGE_POSITION{-20, 0, 0};
  static constexpr const char* NAME = "Huefill";

  /// Hands one file to the device's share sheet; gives where it went for the player.
  using ShareSheetFn = std::function<std::string(const std::filesystem::path& file)>;

  /// Makes the watermark with its stage, camera and name plate under `parent` (a root when
  /// null), sharing through `shareSheet`, and returns the component.
  static WaterMark* Create(ShareSheetFn shareSheet, platform::GameObject* parent = nullptr);
  /// The scene's watermark, or nullptr.
  static WaterMark* Find();

  platform::Ref<platform::GameObject> content;
  StageCamera camera;
  SVGUtils::ShapeMaterials materials;
  /// Set by Create; without one a picture is written but not shared (logged).
  ShareSheetFn shareSheet;
  /// Raised after a share with where the picture went for the player (empty: nothing shared).
  SharedEventHandler OnShared;

  /// Draws artwork `filename` (text `svgText`) finished: every region in its own colour
  /// (a special artwork: its picture under the line art, no regions); in freestyle mode the
  /// regions of its freestyle progress in their saved colours. Returns at once; the share
  /// sheet opens two frames later. False (logged) when no picture can be made.
  bool ShareImage(const std::string& svgText, const std::string& filename, eState mode);
  /// The freestyle variant, reached through ShareImage.
  bool CreateFreestyle(const std::string& svgText, const std::string& filename);
  /// Places the special picture of that text file under the stage's view-box object.
  static platform::GameObject* CreateSpecialImage(const std::string& filepath, platform::GameObject* parent,
                                                  const platform::Rect& viewBox);
  /// The capture: the camera draws a frame, the picture is written atomically as
  /// "share.png" (RGB, SHARE_SIZE square) and handed to the share sheet. A failed write
  /// keeps the earlier file and shares nothing.
  platform::Routine SaveScreen();
  /// A capture is under way.
  bool Busy() const { return busy; }

 private:
  bool Start(const ArtworkStageInput& input);
  ArtworkStage stage;
  bool busy = false;
};
