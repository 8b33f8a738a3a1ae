#pragma once
// The persistent owner of the current artwork and the library mode.
//
// Only what opening an artwork needs exists so far: the current artwork, its changed flag,
// the mode and its two operations, and SetSVGString. The artwork lists, categories and
// thumbnails come with the library screens.
#include <memory>
#include <string>
#include <vector>

#include "core/HDWallpaper.h"
#include "core/SingletonPersistent.h"
#include "engine/eState.h"

class GalleryManager : public SingletonPersistent<GalleryManager> {
 public:
  GalleryManager() = default;
  GalleryManager(const GalleryManager&) = delete;

  /// The artwork being coloured or last coloured; nullptr before the first. Set only by
  /// SetSVGString.
  HDWallpaper* CurrentSVG = nullptr;
  /// A tap has filled a region of CurrentSVG since it was chosen.
  bool CurrentSVGChanged = false;
  /// The library mode; Basic at every start.
  eState currentState = eState::Basic;

  void SetBasicState() { currentState = eState::Basic; }
  void SetFreestyleState() { currentState = eState::Freestyle; }
  /// Opens `svgString` for colouring: it becomes CurrentSVG, its text is written into the
  /// private data folder under its id, and the scene "Coloring" is loaded.
  void SetSVGString(HDWallpaper* svgString);

  /// Keeps a record that is not part of the built-in library (an artwork opened from a
  /// file) for the rest of the run and returns it.
  HDWallpaper* Adopt(HDWallpaper record);

  /// Writes the artwork's SVG text to the data folder file named like its id, atomically
  /// and only when it is absent or different. False (logged) when it cannot.
  static bool WriteArtworkText(const HDWallpaper& artwork);

 private:
  std::vector<std::unique_ptr<HDWallpaper>> adopted;
};
