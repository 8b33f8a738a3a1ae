// The player's own pictures: made into artworks off the main thread (or refused, leaving the
// data folder as it was), then listed by the gallery manager as "My pictures" after the
// built-in categories, until deleted for good.
#include <chrono>
#include <thread>

#include "library/OwnPictures.h"
#include "library/PictureImport.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/BadPictures.h"

namespace library_test {
namespace {

using ::testing::ElementsAre;

// The text is kept in one constant because the test compares what SvgData returns with it in full,
// so a change in a single character of the stored artwork would show.
constexpr const char* ARTWORK = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><g>)"
                                R"(<rect width="512" height="512" fill="#E53935"/></g><g/></svg>)";

// The stream is a temporary, so the file is flushed and closed when the statement ends, before an
// import opens it. The folder has to exist already: a failed open is not reported here.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Polls every 5 ms and takes the result only once Done() is true. There is no time limit, so an
// import that never finishes hangs the test instead of failing it.
PictureImportResult Wait(PictureImport& import) {
  while (!import.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return import.Take();
}

// Uses the error_code forms, so a folder that does not exist gives an empty list instead of an
// exception. The order of a directory listing is unspecified, so compare the result with several
// names only after sorting it.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  return names;
}

TEST_F(LibraryTest, APictureBecomesAnArtworkKeptOnceUnderAnIdFromItsName) {
  const fs::path file = dataDir / "My Garden.png";
  WriteBytes(file, ImageCodec::EncodePng(fixtures::PhotoLike(160, 120, 4)));
  PictureImport first(file, OwnPictures::Folder());
  const PictureImportResult made = Wait(first);
  ASSERT_EQ(made.outcome, PictureImportResult::Outcome::Added) << made.problem;
  // rfind with position 0 matches only at the start, so this checks the prefix: "My Garden.png"
  // loses its extension, its space becomes an underscore, and whatever follows the "~" is left
  // open.
  EXPECT_EQ(made.id.rfind("My_Garden~", 0), 0u) << made.id;
  EXPECT_EQ(OwnPictures::List(), std::vector<std::string>{made.id});
  EXPECT_EQ(OwnPictures::Read(made.id), made.svg);
  EXPECT_EQ(first.Progress(), 1.0f);
  // The same picture again is not made twice.
  PictureImport again(file, OwnPictures::Folder());
  // The first artwork is still in the folder, so the second import has to recognise it and report
  // the id already in use.
  const PictureImportResult kept = Wait(again);
  EXPECT_EQ(kept.outcome, PictureImportResult::Outcome::AlreadyKept);
  EXPECT_EQ(kept.id, made.id);
}

TEST_F(LibraryTest, ARefusedOrCancelledPictureLeavesTheFolderAsItWas) {
  const fs::path inbox = dataDir / "inbox";
  fs::create_directories(inbox);
  std::vector<fixtures::BadPicture> cases = fixtures::BadPictures();
  // This case has no bytes and is skipped by the write in the loop, so its import is given a path
  // without a file.
  cases.push_back({"missing.png", {}, "there is no such file"});
  for (const fixtures::BadPicture& c : cases) {
    if (c.file != "missing.png") WriteBytes(inbox / c.file, c.bytes);
    PictureImport import(inbox / c.file, OwnPictures::Folder());
    const PictureImportResult result = Wait(import);
    EXPECT_EQ(result.outcome, PictureImportResult::Outcome::Refused) << c.file;
    EXPECT_NE(result.problem.find(c.message), std::string::npos) << c.file << ": " << result.problem;
  }
  // A picture unlike the refused ones, so that the two imports below stop because they are
  // cancelled or dropped.
  WriteBytes(inbox / "photo.jpg", fixtures::EncodeJpeg(fixtures::PhotoLike(400, 300, 2), 90));
  {
    PictureImport cancelled(inbox / "photo.jpg", OwnPictures::Folder());
    cancelled.Cancel();
    EXPECT_EQ(Wait(cancelled).outcome, PictureImportResult::Outcome::Cancelled);
  }
  { PictureImport dropped(inbox / "photo.jpg", OwnPictures::Folder()); }  // the game quits mid-work
  // Checked once after every case, so a file left by any refused, cancelled or dropped import
  // fails here.
  EXPECT_THAT(FilesIn(OwnPictures::Folder()), ElementsAre());
}

TEST_F(LibraryTest, OwnPicturesFollowTheBuiltInCategoriesNewestFirstUntilDeleted) {
  fs::create_directories(OwnPictures::Folder());
  std::ofstream(OwnPictures::Folder() / "old~00000001.svg") << ARTWORK;
  std::ofstream(OwnPictures::Folder() / "new~00000002.svg") << ARTWORK;
  const auto now = fs::file_time_type::clock::now();
  // The times are set by hand because two files written back to back could carry the same time,
  // which would leave the newest-first order undecided.
  fs::last_write_time(OwnPictures::Folder() / "old~00000001.svg", now - std::chrono::hours(1));
  fs::last_write_time(OwnPictures::Folder() / "new~00000002.svg", now);
  // A write cut short by a crash an hour ago.
  std::ofstream(OwnPictures::Folder() / ".cut~00000003.svg.tmp-12-3") << "<svg";
  // The test never removes this file, yet its last check wants an empty folder, so the library
  // code has to clear it away.
  fs::last_write_time(OwnPictures::Folder() / ".cut~00000003.svg.tmp-12-3", now - std::chrono::hours(1));
  // Creating the manager loads the library, so the files above have to be in place before this
  // call.
  GalleryManager* gallery = Create();
  EXPECT_THAT(gallery->Categories, ElementsAre("All", "Animals", "Flowers", "Shapes", "My pictures"));
  EXPECT_THAT(Ids(gallery->categoryArts["My pictures"]), ElementsAre("new~00000002", "old~00000001"));
  EXPECT_THAT(Ids(gallery->categoryArts["All"]),
              ElementsAre("cat", "dog", "rose", "tulip", "star_special", "tulip", "new~00000002", "old~00000001"));
  // Held as a pointer because positions shift: adding a picture at the front moves this one from
  // index 1 to 2.
  HDWallpaper* old = gallery->categoryArts["My pictures"][1];
  EXPECT_EQ(gallery->SvgData(*old), ARTWORK);

  HDWallpaper* added = gallery->AddOwnPicture("added~00000004", ARTWORK);
  EXPECT_THAT(Ids(gallery->categoryArts["My pictures"]), ElementsAre("added~00000004", "new~00000002", "old~00000001"));
  // The six built-in entries take indexes 0 to 5, with tulip counted once for each of its two
  // categories, so own pictures start at 6.
  EXPECT_EQ(gallery->categoryArts["All"][6], added) << "the newest picture first after the built-in artworks";

  // Deleting takes the artwork with every file of its own; the others stay.
  for (const char* file : {"old~00000001.kov", "old~00000001.png", "old~00000001_freestyle.kov",
                           "old~00000001_freestyle.png", "old~00000001"})
    Touch(file);
  // Replaces the "x" that Touch wrote with a real completed record, so that loading the finished
  // works finds one entry to lose.
  Progress("old~00000001.kov", true);
  gallery->LoadFinishiedImages();
  ASSERT_EQ(gallery->dataBasicFinished.size(), 1u);
  std::vector<std::string> deleted;
  GalleryManager::OnDelete.Add([&](const std::string& id) { deleted.push_back(id); });
  ASSERT_TRUE(gallery->DeleteOwnPicture(*old));
  EXPECT_THAT(deleted, ElementsAre("old~00000001"));
  EXPECT_TRUE(gallery->dataBasicFinished.empty());
  for (const char* file : {"old~00000001.kov", "old~00000001.png", "old~00000001_freestyle.kov",
                           "old~00000001_freestyle.png", "old~00000001"})
    EXPECT_FALSE(fs::exists(dataDir / file)) << file;
  EXPECT_FALSE(OwnPictures::Has("old~00000001"));
  EXPECT_EQ(gallery->FindRecord("old~00000001"), nullptr);
  // Six built-in entries and three own pictures, less the deleted one, make 8.
  EXPECT_EQ(gallery->categoryArts["All"].size(), 8u);

  EXPECT_FALSE(gallery->DeleteOwnPicture(*gallery->categoryArts["Animals"][0])) << "a built-in artwork stays";
  // Makes the category that is about to vanish the current one, to see the selection fall back to
  // "All".
  gallery->currentCategory = "My pictures";
  ASSERT_TRUE(gallery->DeleteOwnPicture(*added));
  // With the added picture gone, index 0 is the "new" one, the last of the player's pictures.
  ASSERT_TRUE(gallery->DeleteOwnPicture(*gallery->categoryArts["My pictures"][0]));
  EXPECT_THAT(gallery->Categories, ElementsAre("All", "Animals", "Flowers", "Shapes")) << "an empty My pictures goes";
  EXPECT_EQ(gallery->categoryArts.count("My pictures"), 0u);
  EXPECT_EQ(gallery->currentCategory, "All");
  EXPECT_THAT(FilesIn(OwnPictures::Folder()), ElementsAre());
}

}  // namespace
}  // namespace library_test
