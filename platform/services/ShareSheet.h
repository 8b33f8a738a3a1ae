#pragma once
// Handing text or one file to the device's share sheet.
#include <filesystem>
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

  /// Takes a file on; gives where it went for the player (empty when it could not).
  using FileHandler = std::function<std::string(const std::filesystem::path& file)>;
  /// One file by path, nothing else set: recorded and logged as "Share sheet: <path>", then
  /// handed to the file handler (none: only recorded, and the answer is the path itself).
  static std::string ShareFile(const std::filesystem::path& file);
  static void SetFileHandler(FileHandler handler);
  /// The desktop's file handler: copies the file into the user's pictures folder
  /// (`xdg-user-dir PICTURES`, else ~/Pictures) under a name that never replaces an earlier
  /// share (huefill-<UTC time>[-n].png), then opens the copy with xdg-open without waiting.
  /// Gives the copy's path, or empty (logged) when it could not be copied.
  static std::string ShareFileWithDesktop(const std::filesystem::path& file);
  static std::vector<std::string> SharedFiles();
  static void ClearSharedFiles();
};

}  // namespace platform
