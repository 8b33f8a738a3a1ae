#pragma once
// The record of one built-in artwork, shared by reference for the whole run.
#include <memory>
#include <string>

namespace platform {
class Texture;
class Sprite;
}  // namespace platform

struct HDWallpaper {
  /// Identifier: the resource name of the preview image and of the SVG text; base of every
  /// file name of the artwork.
  std::string id;
  /// The complete SVG text of the artwork; for a built-in artwork read from svgResource
  /// when first needed (GalleryManager::SvgData).
  std::string svgData;
  /// Resource path of the SVG text ("Artworks/Animals/lion_2.svg"); empty when svgData is
  /// the whole text from the start.
  std::string svgResource;
  /// Resource path of the uncoloured preview picture, decoded when a screen asks for it.
  std::string previewResource;
  /// The cached thumbnail of the current state; null until one has been read or rendered.
  std::shared_ptr<platform::Texture> wallpaper_image;
  /// The built-in uncoloured preview.
  std::shared_ptr<platform::Sprite> non_color_wallpaper_image;
  /// Optional description; empty for the built-in artworks.
  std::string image_description;
  /// Difficulty from the library's index ("easy", "medium", "hard", "expert"); empty when the
  /// library has no index or does not list the artwork.
  std::string tier;
  /// Made by the player from a picture of their own and kept in the data folder (the
  /// category "My pictures"); deleting it removes the artwork itself.
  bool ownPicture = false;

  /// Base of the artwork's file names (<filename>.kov, <filename>_freestyle.png, ...): the id.
  const std::string& filename() const { return id; }
};
