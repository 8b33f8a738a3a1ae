#pragma once
// Input played from a small text script.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

/// One command of a script; coordinates already in screen pixels from the bottom-left.
struct ScriptCommand {
  enum class Kind { Tap, Down, Move, Up, Drag, Pinch, Wait, Frames, Key, Type, Screenshot, Drop, Settle, Quit };
  Kind kind = Kind::Wait;
  Vec2 a{0, 0}, b{0, 0};
  float factor = 1, seconds = 0;
  int64_t frames = 0;
  std::string text;  ///< key name, typed text, screenshot or dropped file path
  int line = 0;
};

/// The result of parsing: the commands before the first bad line, and that line's error.
struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  ///< "script line N: …", empty when every line was good
  bool Ok() const { return error.empty(); }
};

/// Script lines (one command each; '#' starts a comment; blank lines are ignored):
///   tap X Y | down X Y | move X Y | up [X Y] | drag X1 Y1 X2 Y2 SECONDS
///   pinch X Y FACTOR SECONDS | wait SECONDS | frames N | key NAME | type TEXT
///   screenshot PATH | drop PATH | settle [SECONDS] | quit
/// Coordinates are window pixels as in a screenshot (origin top-left, y down); a pinch
/// puts two fingers PINCH_RADIUS to the left and right of (X, Y) and moves them until
/// their distance has changed by FACTOR. `type` types the rest of the line (after one
/// space) as text. Every command but down, move, up, key, type, quit and screenshot spans
/// frames (tap: down, then up in the next frame; drag and pinch: down,
/// one move per frame of SECONDS, then up); the others act at once and the script goes on
/// in the same frame up to the next command that spans frames.
class ScriptInputSource : public InputSource {
 public:
  static constexpr float PINCH_RADIUS = 100.0f;
  static constexpr int FINGER = 0, PINCH_FINGER_A = 1000, PINCH_FINGER_B = 1001;

  /// `screenHeight` in pixels converts script y (downwards) to screen y (upwards).
  static ParsedScript Parse(std::string_view text, float screenHeight);
  /// Parses `text`; a bad line is logged with its number and ends the script there.
  ScriptInputSource(std::string_view text, float screenHeight);
  /// Reads the file; a missing file is logged and plays nothing.
  static std::unique_ptr<ScriptInputSource> FromFile(const std::string& path, float screenHeight);

  void Poll(float frameSeconds, InputSink& sink) override;
  bool Finished() const override { return next >= commands.size() && step >= steps && !settling; }
  bool HadError() const { return hadError; }

 private:
  ScriptInputSource() = default;
  bool StartCommand(const ScriptCommand& c, InputSink& sink);
  static int64_t StepsOf(const ScriptCommand& c, float frameSeconds);
  void PlayStep(const ScriptCommand& c, int64_t at, int64_t count, InputSink& sink);
  static bool IsInstant(ScriptCommand::Kind kind);
  std::vector<ScriptCommand> commands;
  size_t next = 0;
  bool hadError = false;
  int64_t step = 0, steps = 0;  // progress through commands[next - 1] when it spans frames
  bool fingerDown = false;
  Vec2 fingerAt{0, 0};
  bool settling = false;
  float settleLimit = 0;
  std::chrono::steady_clock::time_point settleStart{};
};

}  // namespace platform
