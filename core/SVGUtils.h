#pragma once
// Colour text helpers shared by the colouring engine and its renderings.
#include <string>
#include <string_view>

#include "platform/core/Core.h"

namespace SVGUtils {

/// Red, green and blue as two upper-case hex digits each, no prefix; alpha is dropped.
std::string ColorToHex(platform::Color32 color);

/// Reads six hex digits (either case) as red, green, blue; later characters are ignored and
/// alpha is 1. A text that does not start with six hex digits is logged and gives opaque black.
platform::Color HexToColor(std::string_view hex);

}  // namespace SVGUtils
