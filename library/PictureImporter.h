#pragma once
// Pictures handed to the game (dropped onto the window, or named on the command line) become
// artworks of "My pictures", one at a time, off the main thread.
#include <deque>
#include <memory>
#include <string>

#include "core/HDWallpaper.h"
#include "library/PictureImport.h"
#include "platform/core/Core.h"

/// `added` is the artwork now in "My pictures" (also when it was there already), nullptr
/// when the file was refused; `message` is the one line for the player.
using PictureImportedEventHandler = platform::Event<HDWallpaper* /*added*/, const std::string& /*message*/>;

/// Lives on the gallery manager's object. Each frame it starts the next file asked for and
/// takes back a finished one: the artwork joins the gallery manager's "My pictures"
/// (GalleryManager::AddOwnPicture) and OnImported is raised with the player's message, which
/// also goes to the log. A quit cancels the work under way.
class PictureImporter : public platform::Component {
 public:
  /// Asks for `file` to be imported. Any time, even before the game has started: files wait
  /// in order, and each counts as background work (platform::BackgroundWork) until it is
  /// taken back and, when added, its thumbnail rendered.
  static void Request(const std::string& file);

  static inline PictureImportedEventHandler OnImported;

  /// A file is being made into an artwork.
  bool Busy() const { return job != nullptr; }
  /// Its fraction done, 0..1, and its file name.
  float Progress() const { return job ? job->Progress() : 0.0f; }
  const std::string& Current() const { return currentName; }

  void Update() override;
  void OnApplicationQuit() override;

 protected:
  void OnDestroy() override;

 private:
  /// Takes the result in; true when an artwork was added (its thumbnail is on its way).
  bool Finish(PictureImportResult result);
  static std::deque<std::string>& Requests();
  std::unique_ptr<PictureImport> job;
  std::string currentName;
  bool awaitingThumbnail = false;
};
