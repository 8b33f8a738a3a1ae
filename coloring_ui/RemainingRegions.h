#pragma once
// Help with the last few regions of a colour: they pulse, arrows at the screen's edges point
// at those out of view, and a press on the selected palette button glides to the next one.
#include <vector>

#include "core/Singleton.h"
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On the colouring screen's object (basic mode only; it does nothing in freestyle). The
/// palette buttons show how many regions of their colour are left.
class RemainingRegions : public Singleton<RemainingRegions> {
 public:
  RemainingRegions() = default;
  RemainingRegions(const RemainingRegions&) = default;

  /// At or below this many regions left, a colour's regions pulse and get arrows.
  static constexpr int FEW = 5;
  /// One pulse: highlight grey to a hint of the region's colour and back.
  static constexpr float PULSE_SECONDS = 1.2f;
  /// Space kept free of arrows at the top of the screen (the back and hint buttons), in
  /// units of the 1920-high layout.
  static constexpr float TOP_BAR = 220;
  /// Distance of an arrow's centre from the edge of the free area, layout units.
  static constexpr float ARROW_INSET = 70;

  /// Full-screen layer the arrows are placed on (anchored at its lower left corner).
  platform::Ref<platform::RectTransform> arrowLayer;
  /// FEW arrows, each pointing up (+y) when not rotated; hidden when not needed.
  std::vector<platform::Ref<platform::RectTransform>> arrows;

  /// The unfilled regions of a colour, by region id.
  std::vector<int> Remaining(int colorID) const;
  /// Glides the camera to the next unfilled region of the colour, one after the other on
  /// repeated presses; spends no hint. False when none is left.
  bool FindNext(int colorID);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void UpdateCounts();
  void Pulse(const std::vector<int>& regions);
  void StopPulse();
  void PlaceArrows(const std::vector<int>& regions);
  void HideArrows();

  std::vector<int> pulsing;
  int pulsingColor = -1;
  int findColor = -1;
  size_t findNext = 0;
  size_t paintedSeen = static_cast<size_t>(-1), buttonsSeen = 0;
  float pulseClock = 0;
};
