#pragma once
// The one GL program every renderer draws with (internal to gfx).

namespace platform {

/// What the fragment stage does with "_MainTex" for one object.
enum class ShadeMode : int { Color = 0, Textured = 1, DistanceField = 2 };

/// Compiled lazily for the live device, in two variants of the same shading: one for
/// runs of untextured objects only (small, so software GL compiles it fast) and one that
/// also samples "_MainTex" and draws distance fields.
struct ShaderProgram {
  unsigned program = 0;
  int viewProj = -1, mainTex = -1;
  /// The variant of the live device (compiling it at first use); program 0 on failure.
  static const ShaderProgram& Get(bool textured);
};

}  // namespace platform
