#pragma once
#include <cstdint>

/// The kind of answer a popup button gives (kept with the action, not used to build it).
enum class ActionType : uint8_t { Yes = 0, No = 1 };
