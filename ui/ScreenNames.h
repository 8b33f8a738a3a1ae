#pragma once
// The names under which the game's screens are shown (and their templates are found).

/// Screen names, equal to the template names in the screen template folder.
struct ScreenNames {
  static constexpr const char* START_SCREEN = "StartScreen";
  static constexpr const char* GALLERY_SCREEN = "GalleryScreen";
  static constexpr const char* COLORING_SCREEN = "ColoringScreen";
  static constexpr const char* RESET_SCREEN = "ResetScreen";
  static constexpr const char* DRAWER_SCREEN = "DrawerScreen";
};
