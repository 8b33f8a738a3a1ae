#pragma once
// The temporary scene that shows one SVG file: drag to pan, wheel or pinch to zoom.
#include <string>

namespace app {

/// Registers the scene "Viewer" showing `svgPath` (an empty picture when empty or unreadable).
void RegisterViewerScene(const std::string& svgPath);

}  // namespace app
