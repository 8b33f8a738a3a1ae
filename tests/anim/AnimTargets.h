/*
 * Test components that hold a plain value for colour or alpha tracks to write and tests to read,
 * with a helper that steps the engine by fixed frames.
 */
#pragma once
// Small colour and alpha components standing in for images and canvas groups.
#include "platform/core/Core.h"

class Tint : public platform::Component, public platform::ColorTarget {
 public:
  platform::Color color = platform::Color::White();
  platform::Color GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(const platform::Color& c) override { color = c; }
};

class Group : public platform::Component, public platform::AlphaTarget {
 public:
  float alpha = 1;
  float GetAnimatedAlpha() const override { return alpha; }
  void SetAnimatedAlpha(float a) override { alpha = a; }
};

constexpr float FRAME = 0.02f;

// Five frames at the default step pass 0.1 s.
inline void Frames(platform::Engine& engine, int count, float seconds = FRAME) {
  for (int i = 0; i < count; ++i) engine.Step(seconds);
}
