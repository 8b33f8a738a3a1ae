// huefill-tool artwork from-image, run as a process: a picture in, an artwork out; a bad
// file gets one line on standard error, exit 2, and no output file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "artwork/ArtworkChecker.h"
#include "platform/io/ImageCodec.h"
#include "platform/io/ReadFile.h"
#include "tests/support/BadPictures.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 unless the command ended normally, so a default ToolRun never looks like
// a success or a refusal.
struct ToolRun {
  int exit = -1;
  std::string errors;
};

// std::system hands back only a status, so standard error goes through a file in dir. That folder
// must exist beforehand, because the shell opens the file before it starts the tool. Each run
// overwrites the file, so errors holds the messages of that run alone.
ToolRun RunTool(const std::string& args, const fs::path& dir) {
  const fs::path err = dir / "stderr.txt";
  const std::string command = "'" + std::string(HF_TOOL_PATH) + "' " + args + " >/dev/null 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  ToolRun run;
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = platform::ReadFile(err.string()).value_or("");
  return run;
}

// Gives each test a folder of its own name, emptied first, so leftovers cannot pass for new
// output. Call it once, inside a running test: outside one there is no current test info, and a
// second call deletes what the test has written.
fs::path Folder() {
  const fs::path dir = fs::path(HF_TEST_BINARY_DIR) / "from_image_tool" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // Binary mode keeps the bytes as they are. The temporary stream closes at the end of the
  // statement, before the tool opens the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(FromImageTool, WritesAnArtworkThatPassesTheCheck) {
  const fs::path dir = Folder();
  Write(dir / "scan.jpg", fixtures::EncodeJpeg(fixtures::NoisyScan(300, 240, 2), 85));
  const ToolRun run = RunTool("artwork from-image '" + (dir / "scan.jpg").string() + "' -o '" +
                                  (dir / "out.svg").string() + "' --colours 5 --detail low --id my_scan",
                              dir);
  ASSERT_EQ(run.exit, 0) << run.errors;
  const auto svg = platform::ReadFile((dir / "out.svg").string());
  ASSERT_TRUE(svg);
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // problems found.
  EXPECT_EQ(artwork::CheckArtwork(*svg, "my_scan"), std::vector<std::string>{});
}

TEST(FromImageTool, BadInputGetsOneMessageExitTwoAndNothingWritten) {
  const fs::path dir = Folder();
  for (const fixtures::BadPicture& c : fixtures::BadPictures()) {
    Write(dir / c.file, c.bytes);
    const fs::path out = dir / (c.file + ".svg");
    const ToolRun run = RunTool("artwork from-image '" + (dir / c.file).string() + "' -o '" + out.string() + "'", dir);
    EXPECT_EQ(run.exit, 2) << c.file;
    // The expected message may be only part of the line; the newline count below is what limits
    // the output to one line.
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.file << ": " << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.file << ": " << run.errors;
    EXPECT_FALSE(fs::exists(out)) << c.file;
  }
  // This file is never created, so the run covers an input that cannot be opened.
  EXPECT_EQ(
      RunTool("artwork from-image '" + (dir / "missing.png").string() + "' -o '" + (dir / "m.svg").string() + "'", dir)
          .exit,
      2);
  for (const char* usage : {"", "--colours 1", "--colours 61", "--colours x", "--detail extreme", "-o"}) {
    const ToolRun run = RunTool(
        "artwork from-image '" + (dir / "words.png").string() + "' -o '" + (dir / "u.svg").string() + "' " + usage,
        dir);
    EXPECT_EQ(run.exit, 2) << usage;
  }
}

}  // namespace
