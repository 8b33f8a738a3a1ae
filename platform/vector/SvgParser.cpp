#include "platform/vector/SvgParser.h"

namespace platform {

VectorScene ParseSvg(std::string_view, const SvgParseOptions&) {
  VectorScene scene;
  scene.error = "not implemented";
  return scene;
}

}  // namespace platform
