#pragma once
// A one-line text entry: tap to type, a caret at the end, a placeholder, a clear button.
#include <string>

#include "platform/core/Object.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class GameObject;
class Graphic;
class UIText;

/// A tap gives it the keyboard (Input::SetTextInput); typed text is added at the end and
/// backspace takes the last character off. Enter, Unfocus or a tap outside give the
/// keyboard back; so does disabling it, without onFocusChanged. Back (escape) is left to
/// the screen, which knows whether it closes the keyboard or the screen. `placeholder` shows while the text is empty,
/// `clearButton` while it is not; `caret` blinks at the end of the text while focused.
class TextField : public Selectable, public PointerClickHandler {
 public:
  static constexpr size_t MAX_BYTES = 64;

  TextField() = default;
  TextField(const TextField&) = default;

  const std::string& GetText() const { return text; }
  /// Raises onValueChanged when the text changes. Cut at MAX_BYTES on a whole character.
  void SetText(std::string utf8);
  bool Focused() const { return focused; }
  void Focus();
  void Unfocus();

  Ref<UIText> textComponent;
  Ref<Graphic> placeholder;
  Ref<Graphic> caret;
  Ref<GameObject> clearButton;
  WidgetEvent<const std::string&> onValueChanged;
  /// Raised with true on Focus and false on Unfocus.
  WidgetEvent<bool> onFocusChanged;

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowState();
  bool focused = false;
  std::string text;
};

}  // namespace platform
