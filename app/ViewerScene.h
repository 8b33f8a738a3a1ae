#pragma once
// "--svg": a scene that shows one SVG file, any SVG; drag to pan, wheel or pinch to zoom.
#include <string>

namespace app {

/// Registers the scene "Viewer" showing `svgPath` (an empty picture when empty or unreadable).
void RegisterViewerScene(const std::string& svgPath);

}  // namespace app
