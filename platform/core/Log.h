#pragma once
// Plain diagnostic lines to standard error, with a capture hook for tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Writes one line. Safe from any thread; the capture hook runs on the calling thread.
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  /// Installs a hook that sees every line (nullptr removes it). When `echo` is false the
  /// lines no longer reach standard error while the hook is set.
  static void SetCapture(Sink sink, bool echo = true);
};

/// Collects every log line while it lives (tests). Nested captures are not supported.
class LogCapture {
 public:
  explicit LogCapture(bool echo = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  /// Number of captured lines containing `text`.
  size_t Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear();

 private:
  struct State;
  State* state;
};

}  // namespace platform
