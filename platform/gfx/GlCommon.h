#pragma once
// GL headers and small checks shared by the gfx sources (not part of the public API).
#include <GLES3/gl3.h>

namespace platform::gl {

/// Logs and clears pending GL errors; returns false when there were any.
bool CheckErrors(const char* where);
/// Bumped whenever a device is destroyed, so GL names made by an older device are not freed.
unsigned DeviceGeneration();
void BumpDeviceGeneration();
/// True while a device made `generation` is alive.
bool Alive(unsigned generation);
void SetAlive(bool alive);

}  // namespace platform::gl
