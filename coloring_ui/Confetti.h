#pragma once
// The celebration over a finished artwork: a burst of confetti on a screen canvas.
#include <cstdint>
#include <vector>

#include "platform/core/Core.h"

/// On the scene's "particles" object, next to a screen Canvas. Each enabling throws a new
/// burst of PIECES pieces from below the centre, in the artwork's palette colours; they fly
/// up, tumble, fall and fade within LIFE_SECONDS. The pieces never catch touches.
class Confetti : public platform::Component {
 public:
  Confetti() = default;
  Confetti(const Confetti&) = default;

  static constexpr int PIECES = 180;
  static constexpr float LIFE_SECONDS = 3.2f;
  /// Seed of the burst, so that runs repeat.
  uint32_t seed = 7;

  /// Pieces still flying.
  int LivePieces() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    platform::Ref<platform::GameObject> object;
    platform::Vec2 position, velocity;
    float angle = 0, spin = 0, age = 0, life = 1;
  };
  std::vector<Piece> pieces;
};
