/*
 * Holds the GLSL sources for drawing and compiles them on demand into two cached programs, one for
 * plain vertex colour and one that samples a texture. Get() picks the slot, reuses it while its
 * device generation is alive, and otherwise compiles again and looks up the uniforms. Both
 * programs share the vertex stage, and the textured one branches on a mode carried by the
 * vertices.
 */
#include "platform/gfx/detail/ShaderProgram.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/GlProgram.h"

namespace platform {

namespace {

// Vertices arrive placed in the world with their colour already tinted, so the vertex
// stage only projects; aParams holds the shading mode (0, 0.5, 1) and the outline width.
// Hidden objects collapse to a point outside the clip volume.
const char* VERTEX_SOURCE = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in float aVisible;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
flat out vec4 vParams;
flat out vec4 vOutline;
void main() {
  vColor = aColor;
  vUv = aUv;
  vParams = aParams;
  vOutline = vec4(aOutline.rgb, aOutline.a * aColor.a);
  gl_Position = aVisible > 0.5 ? uViewProj * vec4(aPosition, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

const char* COLOR_FRAGMENT_SOURCE = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Doubling and rounding recovers the mode: 0.5 gives int(1.5), which is 1. Mode 2 reads the
// texture's alpha as a distance field with its edge at 0.5; fwidth fits the soft band to the
// screen, and the floor of 0.001 keeps the two smoothstep limits apart. An outline moves the outer
// edge by half its width, so 0.4 puts it at 0.3.
const char* FRAGMENT_SOURCE = R"(#version 300 es
precision highp float;
uniform sampler2D uMainTex;
in vec4 vColor;
in vec2 vUv;
flat in vec4 vParams;
flat in vec4 vOutline;
out vec4 fragColor;
void main() {
  int mode = int(vParams.x * 2.0 + 0.5);
  vec4 c = vColor;
  if (mode == 1) {
    c *= texture(uMainTex, vUv);
  } else if (mode == 2) {
    float d = texture(uMainTex, vUv).a;
    float w = max(fwidth(d) * 0.7, 0.001);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float outline = vParams.y * 0.5;
    if (outline > 0.0) {
      float edge = smoothstep(0.5 - outline - w, 0.5 - outline + w, d);
      vec4 o = vec4(vOutline.rgb, vOutline.a * edge);
      c = vec4(mix(o.rgb, c.rgb, fill), max(o.a, c.a * fill));
    } else {
      c.a *= fill;
    }
  }
  fragColor = c;
}
)";

ShaderProgram cached[2];
unsigned cachedGeneration[2] = {0, 0};

}  // namespace

const ShaderProgram& ShaderProgram::Get(bool textured) {
  ShaderProgram& slot = cached[textured ? 1 : 0];
  unsigned& generation = cachedGeneration[textured ? 1 : 0];
  if (slot.program && gl::Alive(generation)) return slot;
  slot = {};
  generation = gl::DeviceGeneration();
  unsigned program = gl::CompileProgram(VERTEX_SOURCE, textured ? FRAGMENT_SOURCE : COLOR_FRAGMENT_SOURCE,
                                        "ShaderProgram");
  // A failed compile leaves the slot empty, so the next Get() tries again.
  if (!program) return slot;
  slot.program = program;
  slot.viewProj = glGetUniformLocation(program, "uViewProj");
  // The plain program has no such uniform and gets -1, which GL ignores when it is set.
  slot.mainTex = glGetUniformLocation(program, "uMainTex");
  return slot;
}

}  // namespace platform
