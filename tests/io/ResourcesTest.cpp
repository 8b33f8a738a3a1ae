// Built-in resources: reading, listing, and paths that try to leave the root.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "tests/io/TempFolder.h"

using platform::Resources;

// Builds a small resource tree in a fresh folder and makes it the root for each test. The file
// "secret" sits beside the root and really exists, so a path that reaches it fails because it is
// refused and not because nothing is there.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = testing_io::FreshFolder();
    root = base / "resources";
    std::filesystem::create_directories(root / "Artworks" / "Animals" / "NonColored");
    testing_io::WriteFile(root / "Artworks" / "Animals" / "lion_2", "<svg/>");
    // The explicit length keeps the trailing zero byte, which a plain literal would lose; the read
    // must return all five bytes.
    testing_io::WriteFile(root / "Artworks" / "Animals" / "Bee", std::string("\x89PNG\0", 5));
    testing_io::WriteFile(root / "Artworks" / "Animals" / "ant", "a");
    testing_io::WriteFile(base / "secret", "outside");
    std::filesystem::create_symlink(base / "secret", root / "link");
    Resources::SetRoot(root);
  }
  // The root is shared by the whole process, so it is put back to its default for the tests that
  // follow.
  void TearDown() override { Resources::SetRoot({}); }
  std::filesystem::path base, root;
};

TEST_F(ResourcesTest, ReadsTextAndBytesAndListsInByteOrder) {
  EXPECT_EQ(Resources::ReadText("Artworks/Animals/lion_2"), "<svg/>");
  EXPECT_EQ(Resources::ReadBytes("Artworks/Animals/Bee"), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0}));
  EXPECT_TRUE(Resources::Exists("Artworks/Animals"));
  // Byte order puts capitals first: B is 66, N is 78, a is 97 and l is 108. Folders are listed
  // among the files.
  EXPECT_EQ(Resources::List("Artworks/Animals"), (std::vector<std::string>{"Bee", "NonColored", "ant", "lion_2"}));
  EXPECT_EQ(Resources::List(""), (std::vector<std::string>{"Artworks", "link"}));
  // Capturing starts here, so the three lines counted below belong to the three failing calls.
  platform::LogCapture log(false);
  EXPECT_FALSE(Resources::ReadText("Artworks/Animals/none"));
  EXPECT_FALSE(Resources::ReadText("Artworks/Animals")) << "a folder is not a resource";
  EXPECT_TRUE(Resources::List("Artworks/None").empty());
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
  // The length 22 takes in the zero byte and the x behind the 20 characters of the real name;
  // without it the view would end at "ant" and name a good file. "link" has a harmless name, so
  // its target has to be looked at.
  for (std::string_view bad :
       {std::string_view("../secret"), std::string_view("Artworks/../../secret"), std::string_view("/etc/passwd"),
        std::string_view("Artworks\\Animals\\ant"), std::string_view("Artworks/Animals/ant\0x", 22),
        std::string_view("link"), std::string_view("..")}) {
    platform::LogCapture log(false);
    EXPECT_FALSE(Resources::ReadText(bad)) << bad;
    EXPECT_EQ(log.Count("Refused resource path"), 1u) << bad;
  }
}

TEST_F(ResourcesTest, ANameTooLongToLookUpSaysSoBriefly) {
  platform::LogCapture log(false);
  EXPECT_FALSE(Resources::ReadText("Artworks/" + std::string(5000, 'a') + ".svg"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("File name too long"), std::string::npos) << log.Lines()[0];
  // The name alone has over 5000 characters, so a message that quoted it whole could not pass.
  EXPECT_LT(log.Lines()[0].size(), 200u) << "the name is shown by its start";
}

TEST(ResourcesRoot, DefaultsToAFolderBesideTheExecutable) {
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root().filename(), "resources");
  EXPECT_TRUE(std::filesystem::exists(Resources::Root().parent_path() / "io_tests"));
}
