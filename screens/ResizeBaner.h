#pragma once
// Keeps a screen element above the advertising banner.
#include "platform/core/Core.h"

/// On an element anchored at the bottom: its vertical position is its laid-out one plus the
/// shown banner's height in layout units (the layout is 1920 units high), and it is moved
/// again whenever a banner loads, shows or hides.
class ResizeBaner : public platform::Component {
 public:
  ResizeBaner() = default;
  ResizeBaner(const ResizeBaner& o) : Component(o), yPos(o.yPos) {}

  /// The element's vertical anchored position as laid out.
  float yPos = 0;

  /// The anchored position of an element laid out at height `laidOut` on a screen
  /// `screenPixels` high, above a banner `bannerPixels` high; x is always 0.
  static platform::Vec2 Position(float laidOut, int screenPixels, float bannerPixels);
  /// Moves the element above the banner shown now (none while it is hidden).
  void Resize();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  static float ShownBannerHeight();
  float appliedBanner = 0;
  platform::EventToken token{};
  bool listening = false;
};
