#pragma once
// What one finger on the canvas does, decided when it goes down.
#include "platform/core/Math.h"

/// One press on the canvas. A finger that goes down on a region taking the current colour
/// paints for as long as it stays down, and the picture holds still under it; any other
/// press pans. A second finger turns the press into a pan and zoom for good.
struct CanvasStroke {
  enum class Kind { None, Paint, Pan };
  Kind kind = Kind::None;
  /// Where the finger went down, screen pixels.
  platform::Vec2 from{0, 0};
  /// The finger went further from `from` than a tap may.
  bool moved = false;
  /// The press has filled a region.
  bool filled = false;
  /// How far a tap may travel, in units of a 1920-high layout.
  static constexpr float TAP_SLOP = 24;
};
