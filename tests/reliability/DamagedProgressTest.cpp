// Damaged progress files met by the real game: each is moved aside byte for byte, the artwork
// starts from a new record, and the next fill is saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/reliability/GridGame.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using DamagedProgress = reliability::GridGame;

// Each round overwrites the progress file with damaged bytes, plays the same one-fill script, then
// checks both the copy set aside and the new record.
TEST_F(DamagedProgress, IsMovedAsideAndTheArtworkStartsAgain) {
  // One fill learns the file's name and gives a sound file to damage.
  std::ofstream(dir / "one.txt") << "wait 1.5\ntap 64 808\nwait 0.2\ntap 90 300\nwait 0.3\n";
  const auto first = reliability::RunBounded(Command("one.txt"), {60, 120, 2048});
  ASSERT_EQ(first.exitCode, 0) << first.Describe() << "\n" << first.output.substr(0, 2000);
  const auto files = ProgressFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::filesystem::path file = files[0];
  const std::string sound = Read(file);
  // Keeps the five-byte replacement at offset 22 below well inside the file.
  ASSERT_GT(sound.size(), 40u);

  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string renamedRoot = sound;
  renamedRoot[renamedRoot.find("PlayerArtworkData")] = 'Q';
  std::string longLength = sound;
  // Five bytes replace five, so the file keeps its size and everything after them stays at its
  // offset.
  longLength.replace(22, 5, "\xFF\xFF\xFF\xFF\x0F");
  const Damage damages[] = {
      {"empty", ""},
      {"cut in half", sound.substr(0, sound.size() / 2)},
      {"not a record stream", std::string(300, 'x')},
      {"XML of another record", renamedRoot},
      {"a length over 31 bits", longLength},
      {"17 MB of zeros", std::string(17u << 20, '\0')},
  };
  for (const Damage& d : damages) {
    // Copies from the previous round go first, so that the count of exactly one below speaks for
    // this round alone.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
        std::filesystem::remove(entry.path());
    // The file holds the sound record of the run before, which is truncated away here.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
    const auto run = reliability::RunBounded(Command("one.txt"), {60, 120, 2048});
    ASSERT_EQ(run.exitCode, 0) << d.what << ": " << run.Describe() << "\n" << run.output.substr(0, 2000);
    std::vector<std::filesystem::path> aside;
    // rfind with position 0 is a prefix test: only copies named after this very file count.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
      if (entry.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0)
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << d.what;
    // Compared inside EXPECT_TRUE so that a mismatch does not print up to 17 MB of bytes.
    EXPECT_TRUE(Read(aside[0]) == d.bytes) << d.what << ": the copy kept aside differs";
    std::string reason;
    const auto fills = Fills(file, reason);
    ASSERT_TRUE(fills) << d.what << ": " << reason;
    // The script's one tap on the grid, at (90, 300), lands in the first cell, so a fresh record
    // holds just region 0.
    EXPECT_EQ(*fills, std::vector<int>{0}) << d.what;
  }
}

}  // namespace
