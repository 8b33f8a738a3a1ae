/*
 * Samples easing curves and keyed animation curves at chosen progress values and compares them
 * with known numbers. The easing tests check end points, clamping and how far each curve may leave
 * 0 to 1. The curve test then shows how keys pick the ease of a segment. Everything here is a
 * direct call with a time, so no engine or frame loop is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Anim.h"

using namespace platform;

TEST(Easing, EveryCurveRunsFromZeroToOneAndClampsProgress) {
  struct Case {
    Ease ease;
    const char* name;
    float min, max;  // range met on the way (sampled)
  };
  const Case cases[] = {
      {Ease::Linear, "Linear", 0, 1},
      {Ease::InQuad, "InQuad", 0, 1},
      {Ease::OutQuad, "OutQuad", 0, 1},
      {Ease::InOutQuad, "InOutQuad", 0, 1},
      {Ease::InCubic, "InCubic", 0, 1},
      {Ease::OutCubic, "OutCubic", 0, 1},
      {Ease::InOutCubic, "InOutCubic", 0, 1},
      {Ease::InSine, "InSine", 0, 1},
      {Ease::OutSine, "OutSine", 0, 1},
      {Ease::InOutSine, "InOutSine", 0, 1},
      {Ease::InBack, "InBack", -0.11f, 1},
      {Ease::OutBack, "OutBack", 0, 1.11f},
      {Ease::InOutBack, "InOutBack", -0.11f, 1.11f},
      {Ease::OutElastic, "OutElastic", 0, 1.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, -3), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 7), 1, 1e-6f);
    // Starting at 0 and 1 means only excursions beyond the normal range move these; min and max
    // are therefore limits, and the real peaks are measured in the next test.
    float low = 0, high = 1;
    for (int i = 0; i <= 1000; ++i) {
      float v = Evaluate(c.ease, i / 1000.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_GE(low, c.min - 1e-4f);
    EXPECT_LE(high, c.max + 1e-4f);
  }
}

TEST(Easing, BackCurvesLeaveTheRangeByTheCustomaryTenPercent) {
  float outPeak = 0, inDip = 0;
  for (int i = 0; i <= 1000; ++i) {
    outPeak = std::max(outPeak, Evaluate(Ease::OutBack, i / 1000.0f));
    inDip = std::min(inDip, Evaluate(Ease::InBack, i / 1000.0f));
  }
  EXPECT_NEAR(outPeak, 1.1f, 0.01f) << "ease-out-back overshoots, then settles";
  EXPECT_NEAR(inDip, -0.1f, 0.01f) << "ease-in-back pulls back before it goes";
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1.0f);
  EXPECT_EQ(Evaluate(Ease::Step, 0.999f), 0.0f);
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
}

TEST(Curve, KeysInterpolateWithTheEaseOfTheSegmentAndHoldOutside) {
  AnimationCurve curve;
  curve.AddKey({1.0f, Vec4{10}, Ease::Linear});
  curve.AddKey({0.0f, Vec4{0}, Ease::Linear});  // inserted in time order
  // A segment uses the ease of the key it ends at: 1.5 lies halfway from 10 to 20, and this key's
  // InQuad gives 0.25, hence 12.5.
  curve.AddKey({2.0f, Vec4{20}, Ease::InQuad});
  // Of two keys at one time the later added wins from that time on, so 2.0 gives 5, not 20.
  curve.AddKey({2.0f, Vec4{5}, Ease::Linear});  // same time: a jump
  EXPECT_FLOAT_EQ(curve.Evaluate(-1).x, 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f).x, 5);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f).x, 12.5f);  // 10 + 10 * 0.5²
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f).x, 5);
  EXPECT_FLOAT_EQ(curve.Evaluate(9).x, 5);
  EXPECT_FLOAT_EQ(curve.Duration(), 2);
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1).x, 0);
}
