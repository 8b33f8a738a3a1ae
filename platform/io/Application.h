#pragma once
// Facts about the running application that the platform supplies: version, identifier, opening
// URLs and whether the network can be reached.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Application {
 public:
  /// Opens a URL in the desktop's handler; returns false when it could not.
  using UrlOpener = std::function<bool(std::string_view url)>;

  /// Set by the app at start-up from its build settings.
  static void SetVersion(std::string_view version);
  static std::string Version();
  static void SetIdentifier(std::string_view identifier);
  static std::string Identifier();

  /// Records the request, then hands it to the opener (none by default: only recorded).
  static bool OpenURL(std::string_view url);
  /// Replaces the opener; nullptr leaves requests only recorded.
  static void SetUrlOpener(UrlOpener opener);
  /// Every URL asked for so far, oldest first (tests).
  static std::vector<std::string> OpenedUrls();
  static void ClearOpenedUrls();

  /// Whether the network can be reached; true until set otherwise.
  static void SetInternetReachable(bool reachable);
  static bool InternetReachable();
};

}  // namespace platform
