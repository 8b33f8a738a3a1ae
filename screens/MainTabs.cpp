/*
 * Switches between the library scene's panels: Select turns a tab's toggle on, its change event
 * leads to OnTab, and OnTab shows the panel and turns the other tabs off, whose own events hide
 * their panels.
 */
#include "screens/MainTabs.h"

#include "screens/MyFeedsScreen.h"

using namespace platform;

void MainTabs::Select(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  if (Toggle* tab = tabs[index].Get()) {
    // A toggle that is already on would report no change, so OnTab is called directly.
    if (tab->IsOn()) OnTab(index, true);
    else tab->SetIsOn(true);
  }
}

void MainTabs::OnTab(int index, bool isOn) {
  if (index < 0 || index >= static_cast<int>(panels.size())) return;
  GameObject* panel = panels[index].Get();
  if (index == MY_WORKS && panel) {
    if (auto* works = panel->GetComponent<MyFeedsScreen>()) works->ActivateContent(isOn);
  } else if (panel) {
    panel->SetActive(isOn);
  }
  if (!isOn) return;
  selected = index;
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    if (i != index)
      if (Toggle* other = tabs[i].Get()) other->SetIsOn(false);
    if (i < static_cast<int>(tints.size()))
      for (const Ref<Graphic>& graphic : tints[i])
        if (Graphic* g = graphic.Get()) g->SetColor(i == index ? Style::PRIMARY_DARK : Style::TEXT_SECONDARY);
  }
}
