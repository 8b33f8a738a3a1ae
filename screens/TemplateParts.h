#pragma once
// Pieces shared by the layouts of the library scene's screens and panels.
#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

namespace templateparts {

/// A button whose press calls `action` on the first T at or above it.
template <class T>
void Bind(platform::Button* button, void (T::*action)()) {
  button->onClick.Bind([action](platform::Component& sender) {
    if (auto* target = sender.GetGameObject().GetComponentInParent<T>()) (target->*action)();
  });
}

/// Stretches a widget over its parent's full width at the top, `height` high.
void TopStrip(platform::RectTransform& rect, float height);
/// An "ItemPrefab1" row of two thumbnail cards under a list's content, inactive.
platform::GameObject* ThumbnailRow(platform::GameObject* content);
/// A white title bar across the top of `parent` with a centred title.
platform::UIText* TitleBar(platform::GameObject* parent, const std::string& title);

/// Height of the title bar at the top of each library panel.
inline constexpr float TITLE_BAR = 210;
/// Height of the tab bar at the bottom of the library scene.
inline constexpr float TAB_BAR = 200;

}  // namespace templateparts
