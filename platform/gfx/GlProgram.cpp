/*
 * Turns two shader sources into one program name; every failing path deletes what it made, so the
 * caller has only a nonzero result to free.
 */
#include "platform/gfx/GlProgram.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/gfx/GlCommon.h"

namespace platform::gl {
namespace {
unsigned CompileStage(unsigned type, const char* source, std::string_view owner) {
  unsigned shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer driver message is cut to 1023 characters plus the terminator.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string(owner) + ": shader compile failed: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string_view owner) {
  unsigned vs = CompileStage(GL_VERTEX_SHADER, vertexSource, owner);
  // Compiled even if the vertex stage failed, so that one run logs the errors of both.
  unsigned fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, owner);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks attached shaders for deletion here: they go with the program, also when the link
  // failed.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string(owner) + ": shader link failed: " + log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace platform::gl
