#pragma once
#include <cstdint>

/// The fill of a popup button; see PopupManager::GetColor.
enum class ColorCode : int32_t { CC_GREEN = 0, CC_ORANGE = 1, CC_RED = 2 };
