#pragma once
// The process's sound output.

namespace platform {

/// Main thread only. Sound plays through SDL2_mixer once Open succeeds; when it fails (no
/// device, a broken driver) one line is logged and every source plays on silently.
class AudioDevice {
 public:
  /// Opens the device on first call; later calls answer the first outcome. True when sound
  /// can be heard.
  static bool Open();
  static bool IsOpen();
  /// Stops every channel and closes the device; the next Open tries again.
  static void Close();
  /// A new mixer channel of its own for a source; -1 while the device is closed.
  static int AllocateChannel();
};

}  // namespace platform
