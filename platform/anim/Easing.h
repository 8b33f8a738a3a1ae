#pragma once
// Easing curves: maps of progress 0..1 to an eased fraction.
namespace platform {

/// Shapes of a motion between two values. Every curve gives 0 at 0 and 1 at 1; the back
/// curves leave 0..1 on the way (InBack dips below 0 first, OutBack overshoots 1 before
/// settling) and OutElastic rings around 1. Step holds 0 until progress reaches 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  Step,
};

/// The eased fraction at `progress`, which is clamped to 0..1 first.
float Evaluate(Ease ease, float progress);

}  // namespace platform
