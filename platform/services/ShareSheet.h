#pragma once
// Handing text to the device's share sheet.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Main thread only. Every request is recorded (tests), then handed to the handler. The
/// desktop handler puts the text on the clipboard, which is what a desktop offers for sharing
/// a line of text.
class ShareSheet {
 public:
  using Handler = std::function<bool(std::string_view text)>;

  /// False when the handler could not share (logged by the handler).
  static bool ShareText(std::string_view text);
  /// Replaces the handler; nullptr leaves requests only recorded.
  static void SetHandler(Handler handler);
  /// The desktop handler: the clipboard through SDL.
  static bool ShareTextWithDesktop(std::string_view text);

  static std::vector<std::string> SharedTexts();
  static void ClearSharedTexts();
};

}  // namespace platform
