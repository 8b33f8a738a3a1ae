#pragma once
// Where a frame's input comes from: the window's events or a script.
#include <string>

#include "platform/core/Math.h"

namespace platform {

/// What a source reports; positions in screen pixels from the bottom-left.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void FingerDown(int fingerId, Vec2 position) = 0;
  virtual void FingerMove(int fingerId, Vec2 position) = 0;
  virtual void FingerUp(int fingerId, Vec2 position) = 0;
  /// Pointer position without a press (mouse hover).
  virtual void PointerMove(Vec2 position) = 0;
  /// A key press, named like "escape", "z" or "ctrl+shift+z" (modifiers in that order).
  virtual void KeyDown(const std::string& name) = 0;
  /// Typed text (UTF-8), as the keyboard or input method composes it.
  virtual void TextInput(const std::string& utf8) { (void)utf8; }
  /// A file dropped onto the window, by its path.
  virtual void FileDropped(const std::string& path) { (void)path; }
  virtual void QuitRequested() = 0;
  /// A script asks for a screenshot of this frame.
  virtual void ScreenshotRequested(const std::string& path) = 0;
};

/// Feeds one frame of input into a sink; `frameSeconds` is the frame's unscaled length.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(float frameSeconds, InputSink& sink) = 0;
  /// A script that has played every command (or stopped at a bad line).
  virtual bool Finished() const { return false; }
  /// A text field gains (true) or loses (false) the keyboard: the window shows its
  /// on-screen keyboard or input method while on.
  virtual void SetTextInput(bool on) { (void)on; }
};

}  // namespace platform
