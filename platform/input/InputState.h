#pragma once
// This frame's touches, primary pointer and keys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputSource.h"
#include "platform/input/Touch.h"

namespace platform {

class Engine;

/// The input of the current frame, as read at its start. The primary pointer is the first
/// touch while a finger is down (the mouse counts as a finger), else the hover position.
/// The state belongs to the running engine: a new engine starts with no touches and no source.
class Input {
 public:
  /// Reads `source` at the start of every frame of `engine` (replacing an earlier source).
  static void Attach(Engine& engine, std::shared_ptr<InputSource> source);
  /// Replaces the source without touching the frame loop (tests, tools).
  static void SetSource(std::shared_ptr<InputSource> source);
  static InputSource* Source();
  /// Ends the previous frame's touches and reads the source (the Input phase does this).
  static void NewFrame(float frameSeconds);

  static int TouchCount();
  /// Touch `index` in the order the fingers came down; an empty touch when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  /// Button 0 is the primary pointer: down in this frame, held, released in this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();

  /// Escape (or the phone's back key) was pressed in this frame.
  static bool BackPressed();
  /// A key pressed in this frame, by name ("z", "ctrl+z", "ctrl+shift+z", "escape").
  static bool GetKeyDown(const std::string& name);
  /// The text typed in this frame (UTF-8), empty when none.
  static const std::string& TextTyped();
  /// Asks the source for typed text (a focused text field) or stops asking.
  static void SetTextInput(bool on);
  static bool TextInputOn();

  /// Whether the pointer (fingerId -1) or a finger is over a user-interface widget. The
  /// widget layer installs the answer; without one it is false.
  static bool IsPointerOverUI(int fingerId = -1);
  static void SetPointerOverUI(std::function<bool(int fingerId)> query);

  /// The source asked to quit, or a script asked for screenshots, in this frame.
  static bool QuitRequested();
  static const std::vector<std::string>& ScreenshotRequests();
  /// The paths of the files dropped onto the window in this frame, in the order dropped.
  static const std::vector<std::string>& FilesDropped();

  /// The sink that NewFrame feeds; tests can drive it directly between frames.
  static InputSink& Sink();
};

}  // namespace platform
