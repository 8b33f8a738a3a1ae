#pragma once
#include <cstdint>

/// The sign shown beside a popup's message.
enum class SignType : int32_t { None = 0, Caution = 1 };
