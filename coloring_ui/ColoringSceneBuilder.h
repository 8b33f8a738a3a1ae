#pragma once
// The colouring scene: canvas camera, region materials, background, special picture,
// number labels and the colouring logic.
namespace platform {
class Scene;
}

/// Builds the objects of the "Coloring" scene into `scene` (the active one). The colouring
/// logic starts the import of the gallery manager's current artwork when it is created.
void BuildColoringScene(platform::Scene& scene);

/// Registers BuildColoringScene as "Coloring" with the running engine.
void RegisterColoringScene();
