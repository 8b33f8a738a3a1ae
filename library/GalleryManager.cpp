/*
 * Builds the artwork library at start and keeps its lists in step while artworks are opened,
 * coloured, reset, added and deleted. Awake fills `categoryArts` from the resource folders and the
 * player's own pictures, joins those lists under the first category and sorts started artworks
 * into finished and unfinished by their .kov files. `records` and `adopted` own the artworks,
 * while the lists hold plain pointers to them. `categoryOrder` sets the order in which the lists
 * are walked. The changed artwork is noted in the settings, from where the next start picks it up.
 */
#include "library/GalleryManager.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "core/Utils.h"
#include "library/OwnPictures.h"
#include "platform/io/IO.h"
#include "ui/SceneNames.h"
#include "ui/SceneSwitcher.h"

using namespace platform;

namespace {

// CategoryList returns a reference, so an unknown category needs an empty list that outlives the
// call.
const std::vector<HDWallpaper*> NO_ARTWORKS;

bool IsPreviewImage(const std::string& name) {
  return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".jpeg");
}

// Cuts at the last dot only, so "a.b.png" gives "a.b".
std::string Stem(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Compares filenames rather than pointers, because the same artwork can have a separate record in
// each of several categories.
void EraseFirst(std::vector<HDWallpaper*>& list, const std::string& filename) {
  auto found = std::find_if(list.begin(), list.end(), [&](HDWallpaper* w) { return w->filename() == filename; });
  if (found != list.end()) list.erase(found);
}

bool Holds(const std::vector<HDWallpaper*>& list, const std::string& filename) {
  return std::any_of(list.begin(), list.end(), [&](HDWallpaper* w) { return w->filename() == filename; });
}

}  // namespace

void GalleryManager::Awake() {
  SingletonPersistent<GalleryManager>::Awake();
  // A second instance must neither subscribe nor list anything, so it leaves before any of that.
  if (IsDuplicate()) return;
  // The system may end a paused app without a quit event, so the name is stored on both events.
  if (Engine* engine = Engine::Current()) {
    pauseToken = engine->OnApplicationPause().Add([this](bool paused) {
      if (paused) StoreLastModified();
    });
    quitToken = engine->OnApplicationQuit().Add([this] { StoreLastModified(); });
    lifecycleSubscribed = true;
  }
  const auto listingStarted = std::chrono::steady_clock::now();
  AttachThumbnails();
  importer = GetGameObject().AddComponent<PictureImporter>();
  // Comes before the first use of Categories[0], which is certain to exist only after this call.
  UseCategories();
  currentCategory = Categories[0];
  // Read ahead of the loop below, since LoadCategory takes order and tiers from it. A missing file
  // counts as empty text.
  libraryIndex = artwork::ReadLibraryIndex(Resources::ReadText("Artworks/Categories.json").value_or(""));
  // Categories 1 and up from their folders; the all-artworks list after them.
  for (size_t i = 1; i < Categories.size(); ++i) {
    categoryArts[Categories[i]] = LoadCategory(Categories[i]);
    categoryOrder.push_back(Categories[i]);
  }
  // Runs before the joined list is built, so own pictures are part of it and stand after the
  // built-in ones.
  LoadOwnPictures();
  ReCreateImageFull(Settings::Shared().GetString(LAST_MODIFIED_FILE));
  // Lists are joined as they are: an artwork found in two folders appears twice, once for each
  // record.
  std::vector<HDWallpaper*> all;
  for (const std::string& category : categoryOrder) {
    const std::vector<HDWallpaper*>& list = categoryArts[category];
    all.insert(all.end(), list.begin(), list.end());
  }
  categoryArts[Categories[0]] = std::move(all);
  // Added last, so that walks along `categoryOrder` meet an artwork in its real category before
  // the joined list repeats it.
  categoryOrder.push_back(Categories[0]);
  LoadFinishiedImages();
  const auto listed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - listingStarted);
  Log::Info("GalleryManager: " + std::to_string(records.size()) + " artworks in " +
            std::to_string(categoryOrder.size()) + " lists, listed in " +
            std::to_string(static_cast<int>(listed.count())) + " ms");
  SceneSwitcher::Instance()->FadeOutToScene(SceneNames::MAIN);
}

void GalleryManager::OnDestroy() {
  if (!lifecycleSubscribed) return;
  lifecycleSubscribed = false;
  // At shutdown the engine may already be gone, and then there is nothing to unsubscribe from.
  if (Engine* engine = Engine::Current()) {
    engine->OnApplicationPause().Remove(pauseToken);
    engine->OnApplicationQuit().Remove(quitToken);
  }
}

// Names serve as keys of `categoryArts`. With a name listed twice, its folder would be loaded
// twice and its artworks would stand twice in the joined list. The first mention wins and the
// order is kept.
void GalleryManager::UseCategories() {
  std::vector<std::string> unique;
  for (const std::string& name : Categories) {
    if (std::find(unique.begin(), unique.end(), name) != unique.end()) {
      Log::Warning("GalleryManager: category \"" + name + "\" is listed twice; the second is left out");
      continue;
    }
    unique.push_back(name);
  }
  if (unique.empty()) {
    Log::Warning("GalleryManager: no categories; the library holds no artworks");
    // Keeps Categories[0] valid, which much of this class reads without asking.
    unique.emplace_back("All");
  }
  Categories = std::move(unique);
}

std::vector<HDWallpaper*> GalleryManager::LoadCategory(const std::string& category) {
  const std::string folder = "Artworks/" + category;
  std::vector<HDWallpaper*> list;
  // One listing of the folder instead of a look-up per artwork: thousands of artworks list at once.
  const std::vector<std::string> texts = Resources::List(folder);
  // Binary search needs `texts` in ascending order, so this relies on Resources::List returning
  // names sorted.
  const auto listed = [&](const std::string& name) { return std::binary_search(texts.begin(), texts.end(), name); };
  for (const std::string& image : Resources::List(folder + "/NonColored")) {
    if (!IsPreviewImage(image)) continue;
    auto record = std::make_unique<HDWallpaper>();
    record->id = Stem(image);
    record->previewResource = folder + "/NonColored/" + image;
    // The text resource is named like the preview; the library ships it with ".svg".
    for (const std::string& name : {record->id + ".svg", record->id})
      if (listed(name)) {
        record->svgResource = folder + "/" + name;
        break;
      }
    if (record->svgResource.empty()) {
      Log::Warning("GalleryManager: no SVG text for " + record->previewResource + "; left out");
      // The record is not in `records` yet, so leaving the round here frees it.
      continue;
    }
    // The raw pointer stays valid as `records` grows, because each artwork has its own allocation
    // and only the owning pointers move.
    list.push_back(record.get());
    records.push_back(std::move(record));
  }
  auto indexed = libraryIndex.find(category);
  // Without an index for this category, the order of the folder listing stands and no tiers are
  // set.
  if (indexed == libraryIndex.end()) return list;
  std::map<std::string, size_t> place;
  for (const artwork::IndexEntry& entry : indexed->second) place.emplace(entry.id, place.size());
  for (HDWallpaper* record : list)
    if (auto at = place.find(record->id); at != place.end()) record->tier = indexed->second[at->second].tier;
  // Indexed artworks come first, in index order. The rest share the rank place.size() and, the
  // sort being stable, keep their folder order behind them: files a, b, c with an index of b, a
  // become b, a, c.
  std::stable_sort(list.begin(), list.end(), [&](HDWallpaper* a, HDWallpaper* b) {
    auto rank = [&](HDWallpaper* w) {
      auto at = place.find(w->id);
      return at == place.end() ? place.size() : at->second;
    };
    return rank(a) < rank(b);
  });
  return list;
}

// May hand back a reference to its own argument, so the result must not outlive a temporary passed
// in.
const std::string& GalleryManager::ResolveCategory(const std::string& category) const {
  // The modes panel empties the current category; no screen may then show an empty library.
  return category.empty() && !Categories.empty() ? Categories[0] : category;
}

const std::vector<HDWallpaper*>& GalleryManager::CategoryList(const std::string& category) const {
  auto found = categoryArts.find(ResolveCategory(category));
  return found == categoryArts.end() ? NO_ARTWORKS : found->second;
}

// Searches the library first and the adopted records after it. Where several records share a
// filename, the first in category order is returned; null means that none has it.
HDWallpaper* GalleryManager::FindRecord(const std::string& filename) const {
  for (const std::string& category : categoryOrder)
    for (HDWallpaper* record : CategoryList(category))
      if (record->filename() == filename) return record;
  for (const auto& record : adopted)
    if (record->filename() == filename) return record.get();
  return nullptr;
}

// Rebuilds both lists from the save files. An artwork counts as started when its .kov file exists,
// and the first record met stands for all that share its filename, so that it enters the lists
// once.
void GalleryManager::LoadFinishiedImages() {
  std::vector<HDWallpaper*> startedArts;
  std::set<std::string> seen;
  for (const std::string& category : categoryOrder)
    for (HDWallpaper* record : CategoryList(category)) {
      if (seen.count(record->filename()) || !SVG::Utils::FileExist(record->filename() + ".kov")) continue;
      seen.insert(record->filename());
      startedArts.push_back(record);
    }
  std::vector<HDWallpaper*> finished, unfinished;
  for (HDWallpaper* record : startedArts) {
    // The member serves as scratch space here: after the loop it holds the last started artwork's
    // progress, whatever artwork is current.
    playerArtworkData = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(record->filename() + ".kov");
    (playerArtworkData.isCompleted ? finished : unfinished).push_back(record);
  }
  dataBasicFinished = std::move(finished);
  dataBasicUnfinished = std::move(unfinished);
}

void GalleryManager::SetBasicState() {
  ClearOrder();
  currentState = eState::Basic;
}

void GalleryManager::SetFreestyleState() {
  ClearOrder();
  currentState = eState::Freestyle;
}

void GalleryManager::SetSVGString(HDWallpaper* svgString) {
  // SvgData also loads the text into the record, and WriteArtworkText below reads it from there,
  // so this test has to come first.
  if (!svgString || SvgData(*svgString).empty()) {
    Log::Error("GalleryManager: the artwork cannot be opened" +
               (svgString ? " (" + svgString->id + ")" : std::string(" (none given)")));
    return;
  }
  ClearOrder();
  CurrentSVG = svgString;
  // Opening an artwork is no change: while this stays false, StoreLastModified leaves the
  // remembered name alone.
  CurrentSVGChanged = false;
  WriteArtworkText(*svgString);
  SceneSwitcher::Instance()->FadeOutToScene(SceneNames::COLORING);
}

void GalleryManager::ReloadCurrentImage() {
  if (!CurrentSVG) return;
  const std::string& filename = CurrentSVG->filename();
  // Both answers are taken before either list is touched. An artwork just completed is in the
  // unfinished list only, so it is added to the finished one and then erased from the other.
  const bool inFinished = Holds(dataBasicFinished, filename);
  const bool inUnfinished = Holds(dataBasicUnfinished, filename);
  playerArtworkData = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(filename + ".kov");
  // The entry found may be another category's record of the same artwork: it goes by its
  // filename, so that the artwork never stands in both lists.
  if (playerArtworkData.isCompleted) {
    if (!inFinished) dataBasicFinished.push_back(CurrentSVG);
    if (inUnfinished) EraseFirst(dataBasicUnfinished, filename);
  } else {
    if (!inUnfinished) dataBasicUnfinished.push_back(CurrentSVG);
    if (inFinished) EraseFirst(dataBasicFinished, filename);
  }
  Invoke([this] { ReCreateImage(); }, 0.1f);
}

// Files go first, then the list entries, and listeners are told last, so they find neither.
// Freestyle files are not touched here.
void GalleryManager::Reset(const std::string& filename) {
  SVG::Utils::DeleteSave(filename + ".png");
  SVG::Utils::DeleteSave(filename + ".kov");
  EraseFirst(dataBasicFinished, filename);
  EraseFirst(dataBasicUnfinished, filename);
  OnDelete.Invoke(filename);
}

void GalleryManager::ResetAll() {
  std::vector<std::string> reset;
  std::set<std::string> seen;
  for (const std::string& category : categoryOrder)
    for (HDWallpaper* record : CategoryList(category)) {
      const std::string& filename = record->filename();
      // Artworks stand in the joined list as well, so the set lets each filename be handled once.
      // It also tells below which pictures to drop.
      if (!seen.insert(filename).second) continue;
      // Both deletions get their own variable: joined directly by ||, the second would be skipped
      // whenever the first succeeded.
      const bool progress = SVG::Utils::DeleteSave(filename + ".kov");
      const bool thumbnail = SVG::Utils::DeleteSave(filename + ".png");
      if (progress || thumbnail) reset.push_back(filename);
    }
  // The pictures in memory show the state just deleted; the previews stand in again.
  for (const auto& record : records)
    if (seen.count(record->filename())) DropPicture(*record);
  // Nothing is left to render again at the next start.
  Settings::Shared().DeleteKey(LAST_MODIFIED_FILE);
  // The lists are rebuilt before the listeners below are called, so those see the state after the
  // reset.
  LoadFinishiedImages();
  Log::Info("GalleryManager: reset " + std::to_string(reset.size()) + " artworks");
  for (const std::string& filename : reset) OnDelete.Invoke(filename);
}

// Takes ownership of a record that joins no category. FindRecord still finds it, and the pointer
// returned stays valid when more are adopted.
HDWallpaper* GalleryManager::Adopt(HDWallpaper record) {
  adopted.push_back(std::make_unique<HDWallpaper>(std::move(record)));
  return adopted.back().get();
}

// Returns the list of own pictures and creates the category on first use, so merely calling this
// makes it appear in `Categories` and `categoryOrder`.
std::vector<HDWallpaper*>& GalleryManager::OwnList() {
  if (auto found = categoryArts.find(OwnPictures::CATEGORY); found != categoryArts.end()) return found->second;
  if (std::find(Categories.begin(), Categories.end(), OwnPictures::CATEGORY) == Categories.end())
    Categories.emplace_back(OwnPictures::CATEGORY);
  // After the built-in categories, before the all-artworks list once that is built.
  auto all = std::find(categoryOrder.begin(), categoryOrder.end(), Categories[0]);
  categoryOrder.insert(all, OwnPictures::CATEGORY);
  return categoryArts[OwnPictures::CATEGORY];
}

// `svg` may be empty; SvgData then reads the text by id when it is first needed. The `ownPicture`
// flag is what sends it to the player's files instead of the resources.
HDWallpaper* GalleryManager::MakeOwnRecord(const std::string& id, std::string svg) {
  auto record = std::make_unique<HDWallpaper>();
  record->id = id;
  record->svgData = std::move(svg);
  record->ownPicture = true;
  records.push_back(std::move(record));
  return records.back().get();
}

void GalleryManager::LoadOwnPictures() {
  OwnPictures::RemoveStaleTemporaries();
  const std::vector<std::string> ids = OwnPictures::List();
  // Leaves before OwnList is called, which would otherwise create a category with nothing in it.
  if (ids.empty()) return;
  std::vector<HDWallpaper*>& list = OwnList();
  for (const std::string& id : ids) {
    HDWallpaper* record = MakeOwnRecord(id, {});
    list.push_back(record);
    // An own picture has no preview of its own: its thumbnail stands in.
    if (!SVG::Utils::FileExist(id + ".png")) CreateImage(record);
  }
}

HDWallpaper* GalleryManager::AddOwnPicture(const std::string& id, std::string svg) {
  HDWallpaper* record = MakeOwnRecord(id, std::move(svg));
  std::vector<HDWallpaper*>& list = OwnList();
  // The newest picture goes to the front of its category.
  list.insert(list.begin(), record);
  // Before Awake has built the joined list there is nothing to add to. If the own pictures are
  // themselves the first category, both lists are one and a second insertion would show the
  // picture twice.
  if (auto all = categoryArts.find(Categories[0]); all != categoryArts.end() && all->first != OwnPictures::CATEGORY) {
    std::vector<HDWallpaper*>& every = all->second;
    // Goes in front of the first own picture, so the newest leads that group behind the built-in
    // artworks. With no own picture present, the search ends at the end of the list and the record
    // is appended.
    every.insert(std::find_if(every.begin(), every.end(), [](HDWallpaper* w) { return w->ownPicture; }), record);
  }
  CreateImage(record);
  return record;
}

bool GalleryManager::DeleteOwnPicture(HDWallpaper& picture) {
  if (!picture.ownPicture) {
    Log::Error("GalleryManager: " + picture.id + " is no picture of the player's own; it is not deleted");
    return false;
  }
  // A failed removal stops the deletion only while the picture is still there; one whose file had
  // already gone is cleared away like any other.
  if (!OwnPictures::Remove(picture.id) && OwnPictures::Has(picture.id)) {
    Log::Error("GalleryManager: cannot delete the picture " + picture.id);
    return false;
  }
  // The basic progress and thumbnail are left to Reset at the end.
  for (const char* suffix : {"_freestyle.kov", "_freestyle.png", ""}) SVG::Utils::DeleteSave(picture.id + suffix);
  // Removes the pointer from the category lists, while the record itself stays in `records`.
  // Pointers held elsewhere, such as CurrentSVG, therefore do not dangle.
  for (auto& [category, list] : categoryArts) std::erase(list, &picture);
  // An emptied category disappears from the map, the names and the order together, and the
  // selection falls back to the first category. OwnList makes it anew for the next picture.
  if (auto own = categoryArts.find(OwnPictures::CATEGORY); own != categoryArts.end() && own->second.empty()) {
    categoryArts.erase(own);
    std::erase(Categories, std::string(OwnPictures::CATEGORY));
    std::erase(categoryOrder, std::string(OwnPictures::CATEGORY));
    if (currentCategory == OwnPictures::CATEGORY) currentCategory = Categories[0];
  }
  // Otherwise the next start would ask for an image of a picture that no longer exists.
  if (Settings::Shared().GetString(LAST_MODIFIED_FILE) == picture.id) Settings::Shared().DeleteKey(LAST_MODIFIED_FILE);
  DropPicture(picture);
  Log::Info("GalleryManager: deleted the picture " + picture.id);
  Reset(picture.id);  // the basic files; cells listening to OnDelete see the lists without it
  return true;
}

// Without a changed artwork, the name stored earlier is left as it is.
void GalleryManager::StoreLastModified() {
  if (CurrentSVG && CurrentSVGChanged) Settings::Shared().SetString(LAST_MODIFIED_FILE, CurrentSVG->filename());
}

// Text is loaded on first use and then kept in the record, so listing the library reads none of
// it. After a failed read the result is an empty string, which callers test for, and the next call
// tries again. The reference points into the record.
const std::string& GalleryManager::SvgData(HDWallpaper& wallpaper) {
  if (wallpaper.svgData.empty() && wallpaper.ownPicture) {
    wallpaper.svgData = OwnPictures::Read(wallpaper.id).value_or("");
  } else if (wallpaper.svgData.empty() && !wallpaper.svgResource.empty()) {
    if (std::optional<std::string> text = Resources::ReadText(wallpaper.svgResource))
      wallpaper.svgData = std::move(*text);
    else Log::Error("GalleryManager: cannot read " + wallpaper.svgResource);
  }
  return wallpaper.svgData;
}

// Nothing is cached: each call reads and decodes the preview into a new texture. Null means no
// preview resource, as with own pictures, or one that cannot be read or decoded.
TexturePtr GalleryManager::PreviewTexture(const HDWallpaper& wallpaper) const {
  if (wallpaper.previewResource.empty()) return nullptr;
  std::optional<std::vector<uint8_t>> bytes = Resources::ReadBytes(wallpaper.previewResource);
  if (!bytes) return nullptr;
  auto texture = std::make_shared<Texture>(textureSize, textureSize);
  if (!texture->LoadImage(*bytes)) return nullptr;
  texture->Apply();
  return texture;
}

// Expects `svgData` to be loaded already, since the record is const and cannot be filled here.
// False means that there is no path for the id or the write failed.
bool GalleryManager::WriteArtworkText(const HDWallpaper& artwork) {
  const auto path = DataFolder::FilePath(artwork.id);
  if (!path) return false;
  // A file that already holds this text is left alone, so reopening an artwork costs a read and no
  // write.
  if (ReadFile(*path) == artwork.svgData) return true;
  return AtomicFile::Write(*path, artwork.svgData);
}
