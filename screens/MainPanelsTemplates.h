#pragma once
// The library scene's panels beside the gallery grid, and the tab bar that reaches them.
#include "platform/core/Core.h"

/// Adds under the gallery screen's root (after its "ScreenGallery"): the modes panel
/// (RecentScreen), the my-works panel (MyFeedsScreen), the settings panel (SettingsScreens)
/// with its privacy policy and credits, and the tab bar (MainTabs) that stays above the
/// banner (ResizeBaner).
void AddMainPanels(platform::GameObject& root);
