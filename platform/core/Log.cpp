/*
 * Writes log lines to standard error and to an optional sink, both under one mutex, so lines from
 * different threads do not mix. Since the sink runs with that mutex held, it must not log or call
 * SetCapture itself.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex logMutex;
Log::Sink captureSink;
bool echoLines = true;
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(logMutex);
  if (echoLines || !captureSink) {
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  if (captureSink) captureSink(level, line);
}

void Log::SetCapture(Sink sink, bool echo) {
  std::lock_guard lock(logMutex);
  captureSink = std::move(sink);
  echoLines = captureSink ? echo : true;
}

// Has its own mutex because the readers do not take the log's.
struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture(bool echo) : state(new State) {
  Log::SetCapture(
      [s = state](LogLevel, std::string_view line) {
        std::lock_guard lock(s->mutex);
        s->lines.emplace_back(line);
      },
      echo);
}

// Removing the sink waits for a running Write, so nothing can still use the state when it is
// deleted.
LogCapture::~LogCapture() {
  Log::SetCapture(nullptr);
  delete state;
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(state->mutex);
  return state->lines;
}

size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(state->mutex);
  size_t n = 0;
  for (const auto& l : state->lines) n += l.find(text) != std::string::npos;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(state->mutex);
  state->lines.clear();
}

}  // namespace platform
