// A drawing opened from a file is compiled once: later opens of the same text read the
// artwork back from the data folder, and an entry that is damaged, foreign or not a regular
// file is ignored with one line and never trusted.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CompiledDrawingCache.h"
#include "app/OpenArtwork.h"
#include "platform/core/Log.h"
#include "tests/io/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A flat drawing that does not follow the artwork conventions, so it is compiled.
const std::string DRAWING =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><rect width=\"50\" height=\"100\" "
    "fill=\"#e76f51\"/><circle cx=\"75\" cy=\"50\" r=\"20\" fill=\"#2a9d8f\"/></svg>";

// Gives each case a fresh folder holding a source drawing and its own data folder, so no entry
// left by another case can be found. Cases open the drawing through the app's own path and then
// inspect or damage its entry on disk.
class CompiledDrawingCache : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing_io::FreshFolder();
    platform::DataFolder::SetOverride(folder / "data");
    file = folder / "drawing.svg";
    drawing = DRAWING;
    testing_io::WriteFile(file, drawing);
    // The flag must match the one Open() passes, as the cache distinguishes entries by it as well
    // as by the text.
    entry = app::CompiledDrawingCache::EntryPath(drawing, false);
  }
  void TearDown() override { platform::DataFolder::SetOverride({}); }

  std::string Open() { return Open(file); }
  // Returns the artwork text that would be coloured, or an empty string when the path does not
  // resolve to a drawing from a file, so a failed open shows up as a mismatch.
  static std::string Open(const fs::path& path) {
    const auto start = app::ResolveStartArtwork(path.string(), false);
    return start && start->fromFile ? start->fromFile->svgData : "";
  }

  fs::path folder, file, entry;
  std::string drawing;
};

TEST_F(CompiledDrawingCache, ADrawingIsCompiledOnceAndReadBackAfter) {
  const std::string compiled = Open();
  ASSERT_NE(compiled.find("<g id=\"colors\">"), std::string::npos) << "the fixture needs compiling";
  ASSERT_TRUE(fs::is_regular_file(entry));
  EXPECT_EQ(app::CompiledDrawingCache::Find(drawing, false), compiled);
  EXPECT_FALSE(app::CompiledDrawingCache::Find(drawing, true)) << "a special id is checked by other rules";

  // What the entry holds is what opens: the drawing is not compiled again.
  const std::string stand_in = compiled + "<!-- from the cache -->\n";
  ASSERT_TRUE(app::CompiledDrawingCache::Store(drawing, false, stand_in));
  EXPECT_EQ(Open(), stand_in);
}

TEST_F(CompiledDrawingCache, AnArtworkThatNeedsNoCompilingIsStoredAsTheSame) {
  const fs::path artwork = folder / "artwork.svg";
  // The compiled output already follows the conventions, so opening it as a file of its own must
  // give back the same text.
  testing_io::WriteFile(artwork, Open());
  const std::string text = testing_io::ReadFile(artwork);
  EXPECT_EQ(Open(artwork), text);
  const fs::path own = app::CompiledDrawingCache::EntryPath(text, false);
  EXPECT_LT(fs::file_size(own), 100u) << "no second copy of the text";
  // The entry is too small to hold the artwork, so Find has to answer with the text it was given.
  EXPECT_EQ(app::CompiledDrawingCache::Find(text, false), text);
}

TEST_F(CompiledDrawingCache, ABadEntryIsIgnoredAndRebuilt) {
  const std::string compiled = Open();
  const std::string good = testing_io::ReadFile(entry);
  // An entry is one header line of space-separated fields, then the artwork text; body is the
  // offset just past that first newline.
  const size_t body = good.find('\n') + 1;
  std::string flipped = good;
  // Flipping one bit keeps the length the same, so a check of size alone would not notice it.
  flipped[body + 40] ^= 1;
  std::string otherDrawing = good;
  // Overwrites the start of the second header field and leaves the body whole, so only the header
  // tells that the entry belongs elsewhere.
  otherDrawing.replace(good.find(' ') + 1, 4, "ffff");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 10)},
      {"a byte changed", flipped},
      {"only a header", good.substr(0, body - 1)},
      {"of another drawing", otherDrawing},
      {"of another version", "huefill-compiled-drawing-0" + good.substr(good.find(' '))},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_io::WriteFile(entry, c.bytes);
    // A new capture for each case keeps the count at one line per bad entry instead of adding up
    // over the loop.
    platform::LogCapture log(false);
    EXPECT_EQ(Open(), compiled);
    EXPECT_EQ(log.Count("Ignored the compiled drawing"), 1u);
    EXPECT_EQ(testing_io::ReadFile(entry), good) << "rebuilt";
  }
}

TEST_F(CompiledDrawingCache, AnEntryThatIsNotARegularFileIsNeitherReadNorFollowed) {
  const std::string compiled = Open();
  const fs::path outside = folder / "outside.svg";
  // The first open has created the entry; it is replaced by a link to a file that must be neither
  // read as artwork nor overwritten by the rebuild.
  fs::remove(entry);
  testing_io::WriteFile(outside, "not ours");
  fs::create_symlink(outside, entry);
  {
    platform::LogCapture log(false);
    EXPECT_EQ(Open(), compiled);
    EXPECT_EQ(log.Count("it is not a regular file"), 1u);
    EXPECT_EQ(log.Count("Could not write"), 0u) << "one line says it all";
  }
  EXPECT_EQ(testing_io::ReadFile(outside), "not ours");
  EXPECT_TRUE(fs::is_symlink(entry));

  // Removes the link itself, not the file it points to. A directory then takes its place, and
  // opening must still give the compiled drawing and leave the directory there.
  fs::remove(entry);
  fs::create_directory(entry);
  platform::LogCapture log(false);
  EXPECT_EQ(Open(), compiled);
  EXPECT_TRUE(fs::is_directory(entry));
}

}  // namespace
