#include "platform/gfx/ShaderProgram.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/gfx/GlCommon.h"

namespace platform {

namespace {

// Per-object data lives in a float texture, 8 texels per object, 256 objects per row:
// texels 0-3 the world matrix columns, 4 the tint, 5 (visible, mode, outline width, -),
// 6 the outline colour. Hidden objects collapse to a point outside the clip volume, so
// showing or hiding one changes a few bytes and never the shared buffers.
const char* VERTEX_SOURCE = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uint aObject;
uniform mat4 uViewProj;
uniform highp sampler2D uObjects;
out vec4 vColor;
out vec2 vUv;
flat out vec4 vParams;
flat out vec4 vOutline;
void main() {
  int id = int(aObject);
  ivec2 base = ivec2((id % 256) * 8, id / 256);
  mat4 world = mat4(texelFetch(uObjects, base, 0), texelFetch(uObjects, base + ivec2(1, 0), 0),
                    texelFetch(uObjects, base + ivec2(2, 0), 0), texelFetch(uObjects, base + ivec2(3, 0), 0));
  vec4 tint = texelFetch(uObjects, base + ivec2(4, 0), 0);
  vParams = texelFetch(uObjects, base + ivec2(5, 0), 0);
  vOutline = texelFetch(uObjects, base + ivec2(6, 0), 0);
  vColor = aColor * tint;
  vUv = aUv;
  gl_Position = vParams.x > 0.5 ? uViewProj * world * vec4(aPosition, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

const char* FRAGMENT_SOURCE = R"(#version 300 es
precision highp float;
uniform sampler2D uMainTex;
in vec4 vColor;
in vec2 vUv;
flat in vec4 vParams;
flat in vec4 vOutline;
out vec4 fragColor;
void main() {
  int mode = int(vParams.y + 0.5);
  vec4 c = vColor;
  if (mode == 1) {
    c *= texture(uMainTex, vUv);
  } else if (mode == 2) {
    float d = texture(uMainTex, vUv).a;
    float w = max(fwidth(d) * 0.7, 0.001);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float outline = vParams.z;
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

unsigned Compile(unsigned type, const char* source) {
  unsigned shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("ShaderProgram: compile failed: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

ShaderProgram cached;
unsigned cachedGeneration = 0;

}  // namespace

const ShaderProgram& ShaderProgram::Get() {
  if (cached.program && gl::Alive(cachedGeneration)) return cached;
  cached = {};
  cachedGeneration = gl::DeviceGeneration();
  unsigned vs = Compile(GL_VERTEX_SHADER, VERTEX_SOURCE);
  unsigned fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SOURCE);
  if (!vs || !fs) return cached;
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("ShaderProgram: link failed: ") + log);
    glDeleteProgram(program);
    return cached;
  }
  cached.program = program;
  cached.viewProj = glGetUniformLocation(program, "uViewProj");
  cached.objects = glGetUniformLocation(program, "uObjects");
  cached.mainTex = glGetUniformLocation(program, "uMainTex");
  return cached;
}

}  // namespace platform
