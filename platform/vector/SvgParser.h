#pragma once
// SVG text to scene graph (pugixml DOM: no DTD, no entity expansion).
#include <cstddef>
#include <string_view>

#include "platform/vector/VectorScene.h"

namespace platform {

struct SvgParseOptions {
  float dpi = 0;                  ///< resolution for physical units (mm, in, pt…); 0 means 96
  float unitsPerViewBoxUnit = 1;  ///< the root transform scales view-box units by this
  int windowWidth = 0;            ///< with both > 0, the view box is fitted into this window
  int windowHeight = 0;           ///<   (centred, aspect kept) through the root transform
  /// Path data of a large document is read on worker threads; the scene is the same either way.
  bool parallel = true;
};

/// Caps that bound the work a hostile document can cause; over a cap the parse is refused.
struct SvgLimits {
  static constexpr int MAX_DEPTH = 256;
  static constexpr size_t MAX_ELEMENTS = 200000;
  static constexpr size_t MAX_USE_COPIES = 100000;
  static constexpr size_t MAX_PATH_POINTS = 5000000;
  /// Declarations that style-sheet rules apply, summed over all elements.
  static constexpr size_t MAX_STYLE_MATCHES = 200000;
};

/// Parses an SVG document. With the default options the root transform is the identity, so
/// coordinates stay in view-box units. Nested `svg` elements act as groups placed at their
/// x, y. Refuses (null root, `error` set, one warning logged) a document
/// that is not well-formed XML, whose root is not `svg`, that goes over an SvgLimits cap,
/// whose `use` references form a cycle, or that holds a NaN or infinite number. Unknown
/// elements and attributes are skipped.
VectorScene ParseSvg(std::string_view svgText, const SvgParseOptions& options = {});

}  // namespace platform
