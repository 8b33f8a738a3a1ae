#pragma once
// The colouring scene: canvas camera, region materials, background, special picture,
// number labels and the colouring logic.
#include <memory>

class ColoringHost;
namespace platform {
class Scene;
}

/// Builds the objects of the "Coloring" scene into `scene` (the active one). The colouring
/// logic gets `host` and starts the import of the host's current artwork when it is created.
void BuildColoringScene(platform::Scene& scene, std::shared_ptr<ColoringHost> host);

/// Registers BuildColoringScene with `host` as "Coloring" with the running engine: the
/// game hands in a GameColoringHost, a scene run alone a ColoringStandIn.
void RegisterColoringScene(std::shared_ptr<ColoringHost> host);
