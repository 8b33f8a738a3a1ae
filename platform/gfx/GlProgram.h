#pragma once
// Compiling and linking a GL program from its two stages.
#include <string_view>

namespace platform::gl {

/// A linked program of the live device, or 0 when a stage does not compile or the program
/// does not link (one log line naming `owner`, with the driver's message).
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string_view owner);

}  // namespace platform::gl
