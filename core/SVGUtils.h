#pragma once
// Colour text helpers shared by the colouring engine and its renderings.
#include <string>
#include <string_view>

#include "platform/core/Core.h"

namespace SVGUtils {

/// Red, green and blue as two upper-case hex digits each, no prefix; a colour that is not
/// opaque has its alpha as two more digits (RRGGBBAA).
std::string ColorToHex(platform::Color32 color);

/// Reads six hex digits (either case) as red, green, blue, and two more right after them as
/// alpha (else alpha is 1); later characters are ignored. A text that does not start with six
/// hex digits is logged and gives opaque black.
platform::Color HexToColor(std::string_view hex);

}  // namespace SVGUtils
