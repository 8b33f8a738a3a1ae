/*
 * Runs a one-line text entry from polled input: while focused, Update takes backspace, typed
 * characters and enter, in that order, and passes the result to SetText. Edits to the text all go
 * through SetText, which keeps the byte limit, the visuals and onValueChanged together. Focus and
 * Unfocus switch text input along with the focused flag, and ShowState brings label, placeholder,
 * clear button and caret in line with both.
 */
#include "platform/widgets/TextField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UIText.h"

namespace platform {

namespace {

// UTF-8 continuation bytes start with the bits 10: 0xA9 masks to 0x80, while a lead byte such as
// 0xC3 masks to 0xC0.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts to at most `bytes` without splitting a character.
void CutTo(std::string& s, size_t bytes) {
  if (s.size() <= bytes) return;
  // s[end] is the first byte to go; if it continues a character, the cut moves back to that
  // character's start. With a limit of 64 and a two-byte character at 63 and 64, end becomes 63.
  size_t end = bytes;
  while (end > 0 && IsContinuation(s[end])) --end;
  s.resize(end);
}

void DropLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// Typed text without control characters (a pasted line break, a tab).
std::string Printable(const std::string& typed) {
  std::string out;
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

}  // namespace

void TextField::SetText(std::string utf8) {
  CutTo(utf8, MAX_BYTES);
  // Compared after the cut, so typing into a full field raises nothing. Update calls this on
  // focused frames even when nothing was typed and relies on this return.
  if (utf8 == text) return;
  text = std::move(utf8);
  ShowState();
  onValueChanged.Invoke(*this, text);
}

void TextField::Focus() {
  if (focused || !IsInteractable()) return;
  focused = true;
  Input::SetTextInput(true);
  ShowState();
  onFocusChanged.Invoke(*this, true);
}

void TextField::Unfocus() {
  if (!focused) return;
  focused = false;
  Input::SetTextInput(false);
  ShowState();
  onFocusChanged.Invoke(*this, false);
}

void TextField::OnPointerClick(PointerEventData&) { Focus(); }

void TextField::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void TextField::OnDisable() {
  // A hidden field gives the keyboard back quietly: hiding is not the player's choice.
  if (focused) {
    focused = false;
    Input::SetTextInput(false);
  }
  Selectable::OnDisable();
}

void TextField::Update() {
  if (!focused) return;
  // A press outside ends the edit before this frame's typing is read. A missing rectangle or a
  // failed conversion counts as outside.
  if (Input::GetMouseButtonDown(0)) {
    Vec2 local;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !rect->ScreenToLocal(Input::MousePosition(), local) || !rect->GetRect().Contains(local)) {
      Unfocus();
      return;
    }
  }
  std::string next = text;
  // Backspace comes before the typed text, so a frame with both removes the old last character,
  // not the new one.
  if (Input::GetKeyDown("backspace")) DropLastCharacter(next);
  next += Printable(Input::TextTyped());
  SetText(std::move(next));
  if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) {
    Unfocus();
    return;
  }
  // Blinks twice a second; placed at the end of the text as it grows.
  if (Graphic* c = caret.Get()) {
    c->SetEnabled(std::fmod(Time::UnscaledTime(), 1.0) < 0.5);
    UIText* label = textComponent.Get();
    auto* caretRect = c->GetComponent<RectTransform>();
    if (label && caretRect) {
      const Rect box = label->GetComponent<RectTransform>()->GetRect();
      float end = box.x;
      if (!text.empty()) {
        const TextLayoutResult layout = label->Layout();
        if (!layout.glyphs.empty()) end = layout.glyphs.back().quad.XMax();
      }
      // Turns the glyph edge into an offset from the box centre, with a gap of 4: a box from 0 to
      // 400 and an end of 150 give -46.
      caretRect->SetAnchoredPosition({end + 4 - box.Center().x, caretRect->AnchoredPosition().y});
    }
  }
}

void TextField::ShowState() {
  if (UIText* label = textComponent.Get()) label->SetText(text);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
  if (GameObject* clear = clearButton.Get()) clear->SetActive(!text.empty());
  if (Graphic* c = caret.Get()) c->SetEnabled(focused);
}

}  // namespace platform
