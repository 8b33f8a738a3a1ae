/*
 * Keeps an on/off value, its graphic and its group in step. Clicks and both setters end in Set,
 * which stores the value, updates the graphic, lets the group switch the others off and only then
 * raises onValueChanged.
 */
#include "platform/widgets/Toggle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/widgets/Graphic.h"

namespace platform {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  if (value == isOn) {
    ShowGraphic();
    return;
  }
  isOn = value;
  ShowGraphic();
  // The others go off through SetIsOn(false), which does not come back here, so there is no
  // recursion. They raise their own events even when this toggle was set without notifying.
  if (isOn)
    if (ToggleGroup* g = group.Get()) g->NotifyOn(this);
  if (notify) onValueChanged.Invoke(*this, isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group.Get()) {
    auto& m = old->members;
    // Dead references are swept out along with this toggle.
    m.erase(std::remove_if(m.begin(), m.end(), [&](const Ref<Toggle>& t) { return t.Get() == this || !t; }), m.end());
  }
  group = g;
  if (g) {
    g->members.emplace_back(this);
    if (isOn) g->NotifyOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // A copied toggle names its group but is not yet one of its members.
  if (ToggleGroup* g = group.Get()) {
    auto& m = g->members;
    if (std::none_of(m.begin(), m.end(), [&](const Ref<Toggle>& t) { return t.Get() == this; })) m.emplace_back(this);
  }
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.Get();
  // Only clicks are held back here; SetIsOn(false) from code can still leave the group with none
  // on.
  if (isOn && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn);
}

// Returns a separate list, so handlers that join or leave the group during a loop do not alter the
// list being walked.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : members)
    if (Toggle* p = t.Get(); p && p->Group() == this) out.push_back(p);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : Toggles()) t->SetIsOn(false);
}

void ToggleGroup::NotifyOn(Toggle* on) {
  for (Toggle* t : Toggles())
    if (t != on && t->IsOn()) t->SetIsOn(false);
}

}  // namespace platform
