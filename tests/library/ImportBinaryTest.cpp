// Pictures of the player's own in the game binary: a dropped (or --import) picture becomes an
// artwork of "My pictures" that opens, stays after a restart and can be deleted; a bad file
// says why on screen and in the log and leaves the data folder as it was.
#include "tests/library/LibraryBinaryFixture.h"
#include "tests/support/BadPictures.h"

namespace {

using library_binary::LibraryBinary;
namespace fs = std::filesystem;

// In a 540 x 960 window: the first and second cells of the grid, the actions screen's
// continue, delete and confirm buttons, and the import card's coloured stripe.
// The cells are probed below their picture, where a card is white whatever it shows.
constexpr int LEFT_CELL = 60, RIGHT_CELL = 330, CELL_Y = 345;
constexpr const char* OPEN_FIRST = "tap 143 250\nwait 0.5\n";
constexpr const char* CONTINUE = "tap 270 671\nwait 2\n";
constexpr const char* DELETE = "tap 387 763\nwait 0.3\ntap 370 548\nwait 1\n";
constexpr int STRIPE_X = 49, STRIPE_Y = 147;

class ImportBinary : public LibraryBinary {
 protected:
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  /// The artworks kept in My pictures, by file name.
  std::vector<std::string> Kept() {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir / "MyPictures", error), end; !error && it != end; it.increment(error))
      names.push_back(it->path().filename().string());
    return names;
  }
  bool CardAt(const std::string& shot, int x) {
    const std::vector<int> p = Pixel(shot, x, CELL_Y);
    return p.size() == 3 && p[0] > 250 && p[1] > 250 && p[2] > 250;
  }
  fs::path Picture() {
    const fs::path file = dir / "Sunny hill.png";
    Write(file, platform::ImageCodec::EncodePng(fixtures::PhotoLike(240, 180, 3)));
    return file;
  }
};

TEST_F(ImportBinary, ADroppedPictureLandsInMyPicturesOpensAndStaysAfterARestart) {
  const fs::path file = Picture();
  ASSERT_EQ(Play("wait 1.5\ndrop " + file.string() + "\nframes 2\n" + Shot("making.png") + "settle\nwait 0.3\n" +
                 Shot("added.png") + OPEN_FIRST + CONTINUE + Shot("colouring.png")),
            0)
      << Output();
  const std::string out = Output();
  EXPECT_EQ(Count(out, "import: Sunny hill.png is in My pictures now"), 1u) << out;
  const std::vector<std::string> kept = Kept();
  ASSERT_EQ(kept.size(), 1u);
  const std::string id = kept[0].substr(0, kept[0].size() - 4);
  EXPECT_EQ(id.rfind("Sunny_hill~", 0), 0u) << id;
  // The gallery shows My pictures, which holds the one picture beside the library's artwork.
  EXPECT_TRUE(CardAt("added.png", LEFT_CELL));
  EXPECT_FALSE(CardAt("added.png", RIGHT_CELL));
  EXPECT_TRUE(fs::exists(dir / (id + ".png"))) << "its thumbnail";
  EXPECT_TRUE(fs::exists(dir / id)) << "opened for colouring, which keeps its text beside the progress";
  const std::vector<int> card = Pixel("making.png", STRIPE_X, STRIPE_Y);
  ASSERT_EQ(card.size(), 3u);
  EXPECT_GT(card[0], card[1] + 40) << "the progress card's purple stripe while the picture is made";

  ASSERT_EQ(Play("wait 1.5\n"), 0);
  EXPECT_NE(Output().find("GalleryManager: 2 artworks in 3 lists"), std::string::npos) << Output();
}

TEST_F(ImportBinary, ABadFileSaysWhyAndLeavesTheDataFolderAsItWas) {
  std::string script = "wait 1.5\n";
  const std::vector<fixtures::BadPicture> cases = fixtures::BadPictures();
  for (const fixtures::BadPicture& c : cases) {
    Write(dir / c.file, c.bytes);
    script += "drop " + (dir / c.file).string() + "\nsettle\nframes 2\n" + Shot(c.file + ".shot.png");
  }
  ASSERT_EQ(Play(script), 0);
  const std::string out = Output();
  for (const fixtures::BadPicture& c : cases) {
    EXPECT_EQ(Count(out, "import: " + c.file + " cannot be coloured: "), 1u) << c.file;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.file;
    const std::vector<int> stripe = Pixel(c.file + ".shot.png", STRIPE_X, STRIPE_Y);
    ASSERT_EQ(stripe.size(), 3u);
    EXPECT_TRUE(stripe[0] > 200 && stripe[1] < 120) << c.file << ": the message's red stripe";
  }
  EXPECT_TRUE(Kept().empty());
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
}

TEST_F(ImportBinary, AnImportedPictureIsDeletedFromItsActionsScreen) {
  const fs::path file = Picture();
  ASSERT_EQ(Play(std::string("settle\nwait 1.5\n") + OPEN_FIRST + DELETE + Shot("deleted.png"),
                 "--import '" + file.string() + "'"),
            0);
  const std::string out = Output();
  EXPECT_EQ(Count(out, "import: Sunny hill.png is in My pictures now"), 1u) << out;
  EXPECT_EQ(Count(out, "GalleryManager: deleted the picture Sunny_hill~"), 1u) << out;
  EXPECT_TRUE(Kept().empty());
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
  // Back on the whole library, whose one artwork is left.
  EXPECT_TRUE(CardAt("deleted.png", LEFT_CELL));
  EXPECT_FALSE(CardAt("deleted.png", RIGHT_CELL));
}

}  // namespace
