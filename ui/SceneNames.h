#pragma once
// The names of the game's scenes, as registered with the scene manager.

struct SceneNames {
  /// The first scene: the persistent managers, the splash loader and the start screen.
  static constexpr const char* SPLASH = "Splash";
  /// The library: gallery, drawer and the other library screens.
  static constexpr const char* MAIN = "Main";
  /// The colouring canvas and the colouring screen.
  static constexpr const char* COLORING = "Coloring";
};
