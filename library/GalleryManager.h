#pragma once
// The one object that knows every artwork for the whole run: the records by category, the
// started artworks split into finished and unfinished, the artwork being coloured, the
// library mode, and the thumbnails with their load queue.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "artwork/LibraryIndex.h"
#include "core/HDWallpaper.h"
#include "core/PlayerArtworkData.h"
#include "core/SingletonPersistent.h"
#include "engine/eState.h"
#include "library/PictureImporter.h"
#include "library/ThumbnailLoader.h"
#include "library/ThumbnailRenderer.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

using DeleteEventHandler = platform::Event<const std::string&>;

/// Persistent; placed in the first scene with Categories set. Its creation hook builds one
/// small record per built-in artwork (the SVG text and the preview picture are read when
/// first needed), splits the started ones, renders again the artwork last changed, and
/// fades to "Main". Records live until the manager goes; lists hold pointers to them.
class GalleryManager : public SingletonPersistent<GalleryManager> {
 public:
  /// Stored setting: the filename of the artwork last changed.
  static constexpr const char* LAST_MODIFIED_FILE = "LastModifiedFile";
  /// Edge of a thumbnail in pixels.
  static constexpr int textureSize = ThumbnailLoader::textureSize;

  GalleryManager() = default;
  GalleryManager(const GalleryManager&) = delete;

  /// Category names: entry 0 lists every artwork, entries 1 and up are folders under
  /// "Artworks/". Set before the creation hook; repeated names are dropped (logged).
  std::vector<std::string> Categories;
  /// The category the gallery shows; Categories[0] after start-up.
  std::string currentCategory;
  /// The artworks of each category. Category 0's list holds the same records as the others.
  std::map<std::string, std::vector<HDWallpaper*>> categoryArts;
  /// The keys of categoryArts in the order they were added: categories 1 and up, then 0.
  std::vector<std::string> categoryOrder;
  /// Started artworks whose basic progress is complete / not complete; each filename once.
  std::vector<HDWallpaper*> dataBasicFinished;
  std::vector<HDWallpaper*> dataBasicUnfinished;
  /// The artwork being coloured or last coloured; nullptr before the first. Set only by
  /// SetSVGString.
  HDWallpaper* CurrentSVG = nullptr;
  /// A tap has filled a region of CurrentSVG since it was chosen.
  bool CurrentSVGChanged = false;
  /// The library mode; Basic at every start, not stored.
  eState currentState = eState::Basic;
  /// The progress record read last.
  PlayerArtworkData playerArtworkData;

  /// Raised when Reset (or ResetAll) has deleted an artwork's basic progress.
  static inline DeleteEventHandler OnDelete;
  /// Raised for every thumbnail delivery; listeners pick theirs out by filename.
  static inline ImageLoadedEventHandler OnImageLoaded;

  /// The list of a category; the empty name stands for the all-artworks category
  /// (Categories[0]), an unknown name gives an empty list.
  const std::vector<HDWallpaper*>& CategoryList(const std::string& category) const;
  /// The category a name stands for: Categories[0] for the empty name, else the name.
  const std::string& ResolveCategory(const std::string& category) const;
  /// The first record with that filename in category order; nullptr when none.
  HDWallpaper* FindRecord(const std::string& filename) const;

  /// Rebuilds dataBasicFinished and dataBasicUnfinished from the basic progress files.
  void LoadFinishiedImages();
  /// Clears the thumbnail queue, then selects the mode.
  void SetBasicState();
  void SetFreestyleState();
  /// Opens the artwork for colouring: clears the thumbnail queue, makes it CurrentSVG,
  /// writes its SVG text into the data folder under its id and fades to "Coloring". An
  /// artwork whose text cannot be read is not opened (logged).
  void SetSVGString(HDWallpaper* svgString);
  /// After colouring: moves CurrentSVG into the list its basic progress file says, and
  /// renders its thumbnail again 0.1 s later.
  void ReloadCurrentImage();
  /// Deletes the artwork's basic thumbnail and basic progress, takes it out of both lists
  /// and raises OnDelete. Freestyle files stay; the picture in memory stays.
  void Reset(const std::string& filename);
  /// Reset of every artwork of the library that has a basic progress file or thumbnail:
  /// the files go, the pictures in memory are dropped (the previews show again), the lists
  /// are rebuilt and OnDelete is raised for each. Freestyle files stay.
  void ResetAll();
  /// Lists the player's own picture `id` (kept by OwnPictures; `svg` its text, or empty to
  /// read it when needed) first in the category "My pictures", which is added after the
  /// built-in categories when it is new, and renders its thumbnail. Returns the record.
  HDWallpaper* AddOwnPicture(const std::string& id, std::string svg);
  /// Deletes an own picture for good: its text, progress and thumbnails of both modes; it
  /// leaves every list (an emptied "My pictures" leaves the categories) and OnDelete is
  /// raised. False (logged) when the record is no own picture or its text cannot be deleted.
  bool DeleteOwnPicture(HDWallpaper& picture);

  /// Keeps a record that is not part of the built-in library (an artwork opened from a
  /// file) for the rest of the run and returns it.
  HDWallpaper* Adopt(HDWallpaper record);

  /// The SVG text of the record, read from the built-in resources on first use; empty
  /// (logged) when it cannot be read.
  const std::string& SvgData(HDWallpaper& wallpaper);
  /// The decoded preview picture of the record, or nullptr (logged) when it cannot be read.
  platform::TexturePtr PreviewTexture(const HDWallpaper& wallpaper) const;
  /// Writes the artwork's SVG text to the data folder file named like its id, atomically
  /// and only when it is absent or different. False (logged) when it cannot.
  static bool WriteArtworkText(const HDWallpaper& artwork);

  // Thumbnails (GalleryManagerThumbnails.cpp).
  /// Renders the artwork's thumbnail in the current mode and delivers it.
  void CreateImage(HDWallpaper* wallpaper);
  /// CreateImage of the first record with CurrentSVG's filename, in category order.
  void ReCreateImage();
  /// CreateImage of every record (each category list) with that filename; nothing if empty.
  void ReCreateImageFull(const std::string& svgName);
  /// Asks for the record's thumbnail: a picture in memory is delivered within the call,
  /// anything else through the queue.
  void LoadImageinOrder(HDWallpaper* wallpaper);
  /// Asks for the record's thumbnail, always through the queue.
  void LoadRecentInOrder(HDWallpaper* wallpaper);
  /// Empties the load queue (routines already started still deliver).
  void ClearOrder();
  /// Delivers a thumbnail: raises OnImageLoaded, then advances the queue.
  void OnImageLoad(const std::string& _fileName, const platform::TexturePtr& mySprite);
  /// The load queue and the renderer on the manager's object (null on a duplicate).
  ThumbnailLoader* Loader() const { return loader.Get(); }
  ThumbnailRenderer* Renderer() const { return renderer.Get(); }
  /// Makes the pictures asked for (PictureImporter::Request) into artworks.
  PictureImporter* Importer() const { return importer.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UseCategories();
  /// The category's artworks in the order of the library's index (easy to hard), those it
  /// does not list after them in folder order.
  std::vector<HDWallpaper*> LoadCategory(const std::string& category);
  void LoadOwnPictures();
  /// The list of "My pictures", made (and listed) when it is new.
  std::vector<HDWallpaper*>& OwnList();
  HDWallpaper* MakeOwnRecord(const std::string& id, std::string svg);
  void StoreLastModified();
  void AttachThumbnails();
  /// Drops the picture in memory (and its place in the cache); the preview shows again.
  void DropPicture(HDWallpaper& wallpaper);

  std::vector<std::unique_ptr<HDWallpaper>> records;
  /// The library's index, read at start-up; empty for a library without one.
  std::map<std::string, std::vector<artwork::IndexEntry>> libraryIndex;
  std::vector<std::unique_ptr<HDWallpaper>> adopted;
  platform::EventToken pauseToken{}, quitToken{};
  bool lifecycleSubscribed = false;
  platform::Ref<ThumbnailLoader> loader;
  platform::Ref<ThumbnailRenderer> renderer;
  platform::Ref<PictureImporter> importer;
};
