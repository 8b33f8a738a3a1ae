/*
 * Works through a queue of requested picture files, one import job at a time, and puts the results
 * into the gallery. Request may come before an importer exists, since the queue is static; Update
 * later collects a finished job, checks on the awaited thumbnail and starts the next file, in that
 * order. BackgroundWork::Begin is called when a file is queued, so waiting files count as work
 * too.
 */
#include "library/PictureImporter.h"

#include <filesystem>

#include "library/GalleryManager.h"
#include "library/OwnPictures.h"

using namespace platform;
namespace fs = std::filesystem;

std::deque<std::string>& PictureImporter::Requests() {
  static std::deque<std::string> requests;
  return requests;
}

void PictureImporter::Request(const std::string& file) {
  Requests().push_back(file);
  BackgroundWork::Begin();
}

void PictureImporter::Update() {
  if (job && job->Done()) {
    PictureImportResult result = job->Take();
    job.reset();
    // An added artwork's work ends with its thumbnail, which the renderer makes next.
    if (!Finish(std::move(result))) BackgroundWork::End();
    else awaitingThumbnail = true;
  }
  if (awaitingThumbnail) {
    GalleryManager* gallery = GalleryManager::StoredInstance();
    // Without a gallery or renderer no thumbnail will come, so the wait ends at once instead of
    // lasting for good.
    if (!gallery || !gallery->Renderer() || !gallery->Renderer()->Busy()) {
      awaitingThumbnail = false;
      BackgroundWork::End();
    }
  }
  if (job || Requests().empty()) return;
  const fs::path file = Requests().front();
  Requests().pop_front();
  currentName = file.filename().string();
  Log::Info("import: making an artwork of " + currentName);
  job = std::make_unique<PictureImport>(file, OwnPictures::Folder());
}

bool PictureImporter::Finish(PictureImportResult result) {
  using Outcome = PictureImportResult::Outcome;
  GalleryManager* gallery = GalleryManager::StoredInstance();
  HDWallpaper* added = nullptr;
  std::string message;
  switch (result.outcome) {
    case Outcome::Added:
      added = gallery ? gallery->AddOwnPicture(result.id, std::move(result.svg)) : nullptr;
      message = currentName + " is in " + OwnPictures::CATEGORY + " now";
      break;
    case Outcome::AlreadyKept:
      added = gallery ? gallery->FindRecord(result.id) : nullptr;
      // The empty text makes the record read its SVG from the folder when it is needed.
      if (!added && gallery) added = gallery->AddOwnPicture(result.id, {});  // kept, but not listed yet
      message = currentName + " is already in " + OwnPictures::CATEGORY;
      break;
    case Outcome::Refused:
      message = currentName + " cannot be coloured: " + result.problem;
      break;
    case Outcome::Cancelled:
      Log::Info("import: " + currentName + " was cancelled");
      return false;
  }
  if (added) Log::Info("import: " + message);
  else Log::Warning("import: " + message);
  OnImported.Invoke(added, message);
  // True makes Update hold back BackgroundWork::End until the renderer is idle. An artwork already
  // kept gives false, even when it was listed just now.
  return added && result.outcome == Outcome::Added;
}

// Sets the flag without waiting, which gives the thread time to stop before OnDestroy has to wait
// for it.
void PictureImporter::OnApplicationQuit() {
  if (job) job->Cancel();
}

void PictureImporter::OnDestroy() {
  if (awaitingThumbnail) {
    awaitingThumbnail = false;
    BackgroundWork::End();
  }
  if (job) {
    job.reset();  // cancels and waits for the thread's next step
    BackgroundWork::End();
  }
  // Files still waiting are dropped with the game.
  while (!Requests().empty()) {
    Requests().pop_front();
    BackgroundWork::End();
  }
}
