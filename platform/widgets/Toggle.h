#pragma once
// An on/off control, optionally one of a group of which at most one is on.
#include "platform/core/Object.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class Graphic;
class ToggleGroup;

/// Flips on click. `graphic` (a check mark) is shown while on. In a group, switching one
/// toggle on switches the group's other toggles off; a group that does not allow all off
/// keeps a toggle on when it is clicked again.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle&) = default;

  bool IsOn() const { return isOn; }
  /// Raises onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  /// The group, or none; joining leaves the previous group.
  ToggleGroup* Group() const { return group.Get(); }
  void SetGroup(ToggleGroup* g);

  Ref<Graphic> graphic;
  WidgetEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn = false;
  Ref<ToggleGroup> group;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup&) = default;

  bool allowSwitchOff = false;
  /// Toggles that name this group, alive and active, in hierarchy order of discovery.
  std::vector<Toggle*> Toggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void NotifyOn(Toggle* on);
  std::vector<Ref<Toggle>> members;
};

}  // namespace platform
