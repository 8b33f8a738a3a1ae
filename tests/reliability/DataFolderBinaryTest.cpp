// The programs and the files they keep: a data folder the game cannot use and an artwork it
// cannot open end the run with status 2 and one line; a drawing never takes over a library
// artwork's files; the leftovers of killed writes are cleared at the start; an output that
// cannot be written leaves the earlier one whole.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string BINARY = HF_GAME_PATH;
const fs::path THREE = fs::path(HF_TEST_SOURCE_DIR) / "tests/coloring_ui/fixtures/three.svg";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DataFolderBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(HF_TEST_BINARY_DIR) / "data_folder_binary_test" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  /// Runs the game headless (for 20 frames unless a script is given); its status, with
  /// everything it printed in `output`.
  int Run(const std::string& args, const fs::path& dataDir) {
    const std::string frames = args.find("--script") == std::string::npos ? "--frames 20 " : "";
    const std::string command = "SDL_VIDEODRIVER=offscreen '" + BINARY + "' --headless " + frames + "--data-dir '" +
                                dataDir.string() + "' " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output = Read(dir / "out.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  /// Names in the data folder that start with `prefix`, progress files left out.
  std::vector<std::string> Named(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "data")) {
      const std::string name = e.path().filename().string();
      if (name.starts_with(prefix) && !name.ends_with(".kov")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
  std::string output;
};

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST_F(DataFolderBinary, AFolderThatCannotBeUsedEndsTheRunAtOnce) {
  std::ofstream(dir / "a-file") << "x";
  for (const fs::path& folder : {dir / "a-file", fs::path("/dev/null"), dir / "a-file" / "below"}) {
    EXPECT_EQ(Run("", folder), 2) << folder << "\n" << output;
    EXPECT_EQ(Lines(output), 1u) << output;
    EXPECT_NE(output.find("cannot use the data folder"), std::string::npos) << output;
  }
  EXPECT_EQ(Read(dir / "a-file"), "x");
}

TEST_F(DataFolderBinary, AnArtworkThatCannotBeOpenedEndsTheRunWithOneReason) {
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"picture.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'), "picture.png"},
      {"empty.svg",
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><path d="M1 1L9 1" stroke="#000"/></svg>)",
       "no filled shapes"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    EXPECT_EQ(Run("--artwork '" + (dir / c.name).string() + "'", dir / "data"), 2) << c.name << "\n" << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    EXPECT_EQ(output.find("Could not find file"), std::string::npos) << "the file was found\n" << output;
  }
}

TEST_F(DataFolderBinary, ADrawingNamedLikeALibraryArtworkKeepsItsOwnFiles) {
  // The library artwork "three" was coloured before.
  std::ofstream(dir / "data" / "three.kov", std::ios::binary) << "library progress";
  std::ofstream(dir / "data" / "three", std::ios::binary) << "library text";
  fs::copy_file(THREE, dir / "three.svg");
  const std::string open = "--artwork '" + (dir / "three.svg").string() + "'";
  ASSERT_EQ(Run(open, dir / "data"), 0) << output;
  ASSERT_EQ(Run(open, dir / "data"), 0) << output;
  EXPECT_EQ(Read(dir / "data" / "three.kov"), "library progress");
  EXPECT_EQ(Read(dir / "data" / "three"), "library text");
  const auto own = Named("three~");
  ASSERT_EQ(own.size(), 1u) << "the same text keeps one id on every open";
  EXPECT_EQ(Read(dir / "data" / own[0]), Read(THREE));

  std::ofstream(dir / "three.svg", std::ios::app) << "<!-- changed -->\n";
  ASSERT_EQ(Run(open, dir / "data"), 0) << output;
  EXPECT_EQ(Named("three~").size(), 2u) << "another text, another id";
}

TEST_F(DataFolderBinary, LeftoversOfKilledWritesAreClearedAtTheStart) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  for (const char* name : {".three.kov.tmp-123-0", ".three.tmp-123-1", ".young.kov.tmp-9-9"}) {
    std::ofstream(dir / "data" / name) << "partial";
    if (std::string_view(name) != ".young.kov.tmp-9-9") fs::last_write_time(dir / "data" / name, old);
  }
  ASSERT_EQ(Run("--artwork '" + THREE.string() + "'", dir / "data"), 0) << output;
  EXPECT_EQ(Named("."), std::vector<std::string>{".young.kov.tmp-9-9"});
}

// With no room to write (the file size limit stands in for a full disk), an earlier output stays
// whole and the tool says it could not write.
TEST_F(DataFolderBinary, ToolOutputsOnAFullDiskLeaveTheEarlierOutputWhole) {
  const fs::path out = dir / "out.svg", progress = dir / "a.kov";
  const std::string earlier(4096, 'e');
  std::ofstream(out, std::ios::binary) << earlier;
  std::ofstream(progress, std::ios::binary) << earlier;
  const std::string tool = std::string("'") + HF_TOOL_PATH + "'";
  for (const std::string& command :
       {tool + " artwork compile '" + THREE.string() + "' -o '" + out.string() + "'",
        "echo '{\"coloredShapes\":[1]}' | " + tool + " progress write '" + progress.string() + "'"}) {
    // No file may grow, and growing one fails instead of ending the process; what the tool says
    // and its status go through a pipe, which the limit does not touch.
    const std::string limited = "(ulimit -f 0; trap '' XFSZ; " + command + " 2>&1; echo \"status $?\") | cat >'" +
                                (dir / "log.txt").string() + "'";
    ASSERT_EQ(std::system(limited.c_str()), 0);
    const std::string log = Read(dir / "log.txt");
    EXPECT_NE(log.find("status 1"), std::string::npos) << command << "\n" << log;
    EXPECT_NE(log.find("Could not write"), std::string::npos) << log;
  }
  EXPECT_EQ(Read(out), earlier);
  EXPECT_EQ(Read(progress), earlier);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.kov", "data", "log.txt", "out.svg"})) << "no temporary file left";
}

TEST_F(DataFolderBinary, FillsOnAnArtworkWhoseProgressCannotBeReadAreNotSavedOverIt) {
  fs::create_directories(dir / "resources");
  fs::copy_file(fs::path(HF_TEST_SOURCE_DIR) / "content/FreestyleColors.json", dir / "resources/FreestyleColors.json");
  const std::string open = "--window 540x960 --resources '" + (dir / "resources").string() + "' --artwork '" +
                           THREE.string() + "'";
  ASSERT_EQ(Run(open, dir / "data"), 0) << output;
  const auto id = Named("three~");
  ASSERT_EQ(id.size(), 1u);
  const fs::path progress = dir / "data" / (id[0] + ".kov");
  fs::create_directory(progress);  // in the way, and no progress file can be read from it
  std::ofstream(dir / "play.txt") << "wait 1.5\ntap 64 808\nwait 0.2\ntap 150 360\nwait 0.2\ntap 390 360\nwait 0.3\n";
  ASSERT_EQ(Run(open + " --script '" + (dir / "play.txt").string() + "'", dir / "data"), 0) << output;
  EXPECT_TRUE(fs::is_directory(progress));
  EXPECT_TRUE(fs::is_empty(progress));
  const auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Could not read progress file"), 1u) << output;
  EXPECT_EQ(count("Did not save progress"), 1u) << output;
}
