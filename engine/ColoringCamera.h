#pragma once
// The canvas camera of the colouring scene: pan, pinch zoom, glide home, hint focus.
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

using CameraOrthoSizeChangeEventHandler = platform::Event<float>;
using CameraMovedEventHandler = platform::Event<>;

/// On the object of the scene's orthographic camera (looking from depth -10 at the
/// artwork in the plane of depth 0). Touch is its only input. The size is the camera's
/// orthographic size: half the visible height in world units.
class ColoringCamera : public platform::Component {
 public:
  /// The camera on the same object; taken when the component is created.
  platform::Ref<platform::Camera> cam;
  /// Gestures are processed only while true (false during a glide).
  bool moveAllowed = true;
  /// One-finger drag: world units per pixel per unit of size.
  float mobileDragSpeed = 0.0015f;
  /// The visible width last announced, world units.
  float storedWidthSize = -1;
  /// Pinch: size change per pixel of finger-distance change.
  float zoomSpeedMobile = 0.01f;
  /// Smallest and largest size; the largest is the full view.
  float minZoom = 0;
  float maxZoom = 3;
  /// Allowed range of the camera centre; -1 until UpdateBounds runs.
  float xBoundsMin = -1, xBoundsMax = -1, yBoundsMin = -1, yBoundsMax = -1;
  /// Length of the glide home, seconds.
  float timeTakenDuringLerp = 0.3f;
  /// Length of the glide to a hint, seconds.
  static constexpr float HINT_GLIDE_SECONDS = 0.5f;
  bool isLerping = false;
  platform::Vec3 startPos{0, 0, 0};
  /// The home position: centre of the full view.
  platform::Vec3 originalPos{0, 0, -10};
  float startZoom = 0;
  /// Game-clock seconds when the glide started.
  float timeStartedLerping = 0;
  /// Where the running glide ends: home for the glide home, the region for a hint.
  platform::Vec3 targetPos{0, 0, -10};
  float targetZoom = 0;

  /// The visible width changed (world units).
  CameraOrthoSizeChangeEventHandler OnCameraOrthoSizeChange;
  /// A gesture or hint left the view zoomed in or off home.
  CameraMovedEventHandler OnCameraMoved;
  /// A frame passed with no finger on the screen.
  CameraMovedEventHandler OnStop;

  /// Bounds of the camera centre from SVGManager's view box: half its width and height
  /// (world units) either side of the origin, at every zoom.
  void UpdateBounds();
  /// Starts (or restarts) the glide to the full view.
  void StartLerpToCenter();
  /// Glides to one unfinished region of SVGManager's current colour, picked at random: its
  /// label when it has one, else its recorded centre and width. Needs one such region.
  void FocusOnHint();
  /// Glides to one region as a hint does (its label when it has one, else its recorded
  /// centre and width); nothing for an unknown id.
  void FocusOnRegion(int shapeID);
  /// One zoom step of `amount` (positive closes in) towards the world point `zoomTowards`.
  void ZoomOrthoCamera(platform::Vec3 zoomTowards, float amount);
  /// The current size.
  float GetMoveModifier() const;
  /// The visible width in world units: 2 x size x screen width / screen height.
  float GetCameraPixelWidth() const;
  /// Zoomed in below maxZoom, or away from originalPos.
  bool IsMovedState() const;
  /// The gesture step, once per frame after every update.
  void MoveCamera();
  /// One glide step, at every fixed step. The labels follow the visible width as it changes.
  void Lerp();

 protected:
  void Awake() override;
  void FixedUpdate() override { Lerp(); }
  void LateUpdate() override { MoveCamera(); }

 private:
  void ClampToBounds();
  void StartGlide(platform::Vec3 toPos, float toZoom, float seconds);
  /// Raises OnCameraOrthoSizeChange when the visible width differs from the one announced.
  bool AnnounceWidth();
  void PanByPixels(platform::Vec2 delta);
  float glideSeconds = 0.3f;
  bool glideToHint = false;
  float Size() const;
  void SetSize(float size);
};
