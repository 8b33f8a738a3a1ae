// SIGKILL at random moments, of the game during scripted fills and of `huefill-tool progress
// write` during its write: every progress file reads afterwards, holds a prefix of the fills
// (nothing lost beyond the fill being written), nothing is moved aside, and the next start
// succeeds. HUEFILL_SOAK=1 runs the long version (HUEFILL_SOAK_SHARD=i/n: its i-th part of n;
// HUEFILL_SOAK_KILLS=N: N game kills in all).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/reliability/GridGame.h"

namespace {

using reliability::GridGame;

bool Soak() {
  const char* soak = std::getenv("HUEFILL_SOAK");
  return soak && *soak && std::string(soak) != "0";
}

// The long round's game kills over all shards: HUEFILL_SOAK_KILLS, 2,000 when unset or unusable.
int SoakKills() {
  const char* text = std::getenv("HUEFILL_SOAK_KILLS");
  const long kills = text ? std::strtol(text, nullptr, 10) : 0;
  return kills > 0 && kills <= 1000000 ? int(kills) : 2000;
}

std::vector<std::string> Stray(const std::filesystem::path& folder) {
  std::vector<std::string> stray;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) stray.push_back(entry.path().string());
  return stray;
}

using KillLoop = GridGame;

TEST_F(KillLoop, GameKilledDuringFillsKeepsAPrefix) {
  const auto [shard, shards] = Shard();
  const int kills = Soak() ? (SoakKills() + shards - 1) / shards : 6;
  // A start after kills plays to the end: one progress file, every fill in order. Its length
  // sets the range of the kill moments.
  auto playToTheEnd = [&](const std::string& when) {
    const auto run = reliability::RunBounded(Command(), {60, 120, 2048});
    EXPECT_EQ(run.exitCode, 0) << when << ": " << run.Describe() << "\n" << run.output.substr(0, 2000);
    const auto files = ProgressFiles();
    EXPECT_EQ(files.size(), 1u) << when;
    for (const auto& file : files) {
      std::string reason;
      const auto fills = Fills(file, reason);
      EXPECT_TRUE(fills) << when << ": " << reason;
      if (fills) {
        EXPECT_TRUE(fills->size() == size_t(CELLS) && IsPrefix(*fills)) << when << ": " << Text(*fills);
      }
      std::filesystem::remove(file);
    }
    return std::uniform_real_distribution<double>(run.wallSeconds * 0.3, run.wallSeconds);
  };
  auto moment = playToTheEnd("the first run");
  ASSERT_FALSE(HasFailure());
  std::mt19937 random(20261223 + shard);
  size_t longest = 0, fillsBefore = 0;
  int landed = 0;  // kills that came after the run had filled a cell
  for (int k = 0; k < kills; ++k) {
    // The machine's load stretches a run: timed again, the kills keep landing among the fills.
    if (k > 0 && k % 50 == 0) {
      moment = playToTheEnd("after kill " + std::to_string(k));
      ASSERT_FALSE(HasFailure());
      fillsBefore = 0;
    }
    const int status = reliability::RunAndKill(Command(), moment(random));
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) << "kill " << k << ": signal " << WTERMSIG(status);
    ASSERT_TRUE(Stray(dir / "data").empty()) << "kill " << k << ": " << Stray(dir / "data")[0];
    size_t fillsNow = 0;
    const auto files = ProgressFiles();
    ASSERT_FALSE(files.empty() && fillsBefore > 0) << "kill " << k << ": the progress file is gone";
    for (const auto& file : files) {
      std::string reason;
      const auto fills = Fills(file, reason);
      ASSERT_TRUE(fills) << "kill " << k << ": " << file << " does not read: " << reason;
      ASSERT_TRUE(IsPrefix(*fills)) << "kill " << k << ": " << Text(*fills);
      // A start reads the fills saved before and only adds to them.
      ASSERT_GE(fills->size(), fillsBefore) << "kill " << k << ": fills were lost: " << Text(*fills);
      longest = std::max(longest, fills->size());
      fillsNow = fills->size();
      if (fills->size() == size_t(CELLS)) std::filesystem::remove(file), fillsNow = 0;  // finished: start over
    }
    landed += fillsNow != fillsBefore;
    fillsBefore = fillsNow;
  }
  EXPECT_GT(longest, 0u) << "no kill came after a fill: the moments miss the script";
  RecordProperty("kills_after_a_fill", landed);
  std::printf("%d kills, %d of them after the run had filled a cell\n", kills, landed);
  playToTheEnd("after the last kill");
}

TEST_F(KillLoop, ProgressWriteKilledMidWriteKeepsTheOldOrTheNewRecord) {
  const std::string tool = reliability::ReleaseProgram("tools/huefill-tool");
  const int kills = Soak() ? 8000 : 150;
  std::filesystem::create_directories(dir / "data");
  const std::string target = (dir / "data" / "kill.kov").string();
  auto json = [](int n) {
    std::string ids;
    for (int i = 0; i < n; ++i) ids += (i ? "," : "") + std::to_string(i);
    return "{\"isCompleted\":false,\"coloredShapes\":[" + ids + "],\"freestyleColor\":[]}";
  };
  // How long one write takes here sets the range of the kill moments.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(reliability::RunBounded({tool, "progress", "write", target}, {}, json(1)).exitCode, 0);
  const double once = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::mt19937 random(1223);
  std::uniform_real_distribution<double> moment(0, once * 1.5);
  int written = 1, completed = 0;
  for (int k = 0; k < kills; ++k) {
    const int n = written % 2000 + 1;
    const int status = reliability::RunAndKill({tool, "progress", "write", target}, moment(random), json(n));
    std::string reason;
    const auto fills = Fills(target, reason);
    ASSERT_TRUE(fills) << "kill " << k << ": does not read: " << reason;
    ASSERT_TRUE(fills->size() == size_t(n) || fills->size() == size_t(written))
        << "kill " << k << ": " << fills->size() << " fills after writing " << n;
    for (size_t i = 0; i < fills->size(); ++i) ASSERT_EQ((*fills)[i], int(i)) << "kill " << k;
    if (fills->size() == size_t(n)) written = n, ++completed;
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL);
  }
  ASSERT_TRUE(Stray(dir / "data").empty());
  RecordProperty("writes_completed", completed);
}

}  // namespace
