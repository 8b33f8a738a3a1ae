// A progress file that exists but cannot be read is never written over: the artwork plays from
// memory, saves are refused with one log line, and the file stays exactly as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "core/ProgressFile.h"
#include "core/Utils.h"
#include "platform/core/Log.h"
#include "tests/io/TempFolder.h"

using SVG::Utils;
using testing_io::ReadFile;
using testing_io::WriteFile;

namespace {
// A well-formed record with two fills. Its encoded bytes give some cases a readable content, so
// what refuses the load there is the link or the file mode and not damage.
const PlayerArtworkData EARLIER{false, {3, 17}, {}};

struct Unreadable {
  // Names the case in failure messages. The test also compares it as text to skip the permission
  // case for root, so the two strings must stay equal.
  const char* label;
  // Puts the unreadable thing at `target`; `folder` is the data folder.
  std::function<void(const std::filesystem::path& folder, const std::filesystem::path& target)> make;
  const char* reason;  // part of the log line
};

const Unreadable CASES[] = {
    {"FIFO", [](auto&, auto& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); }, "not a regular file"},
    {"folder", [](auto&, auto& t) { std::filesystem::create_directory(t); }, "folder"},
    {"symbolic link",
     [](auto& folder, auto& t) {
       // The link leads to a record that would decode, so the refusal comes from the link itself.
       // This second file is why the test accepts `outside.kov` among the folder's entries.
       WriteFile(folder / "outside.kov", ProgressFile::Encode(EARLIER));
       std::filesystem::create_symlink(folder / "outside.kov", t);
     },
     "symbolic link"},
    {"no read permission",
     [](auto&, auto& t) {
       WriteFile(t, ProgressFile::Encode(EARLIER));
       ::chmod(t.c_str(), 0);
     },
     "Permission denied"},
};

// What stays of a path: its type and, for a regular file, its bytes.
std::string Snapshot(const std::filesystem::path& path) {
  std::error_code ec;
  // `symlink_status` looks at the link and not at what it leads to. A FIFO adds its type alone:
  // opening one for reading would wait for a writer and hang the test.
  const auto type = std::filesystem::symlink_status(path, ec).type();
  std::string shot = std::to_string(static_cast<int>(type));
  if (type == std::filesystem::file_type::regular) shot += ":" + ReadFile(path);
  if (type == std::filesystem::file_type::symlink) shot += ":" + std::filesystem::read_symlink(path).string();
  return shot;
}
}  // namespace

using ProgressSafety = testing_io::DataFolderTest;

TEST_F(ProgressSafety, AnUnreadableFileIsLeftAsItIsAndNeverWrittenOver) {
  for (const Unreadable& c : CASES) {
    if (std::string_view(c.label) == "no read permission" && ::geteuid() == 0) continue;  // root reads anyway
    // The cases share one folder and one file name, so each starts from an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto target = folder / "lion_2.kov";
    c.make(folder, target);
    const std::string before = Snapshot(target);

    platform::LogCapture log(false);
    EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>("lion_2.kov"), PlayerArtworkData{}) << c.label;
    ASSERT_EQ(log.Lines().size(), 1u) << c.label;
    EXPECT_TRUE(log.Contains(c.reason)) << c.label << ": " << log.Lines()[0];
    EXPECT_TRUE(Utils::IsSaveRefused("lion_2.kov")) << c.label;

    log.Clear();
    // The load's own line was cleared above, so the one line counted next comes from these three
    // saves together: one of them logs, the others are refused in silence.
    for (int fill = 0; fill < 3; ++fill) Utils::SerializeAndSave(PlayerArtworkData{false, {fill}, {}}, "lion_2.kov");
    EXPECT_EQ(log.Lines().size(), 1u) << c.label << ": one line for every refused save";
    EXPECT_EQ(Snapshot(target), before) << c.label;
    for (const auto& name : testing_io::Entries(folder))
      EXPECT_TRUE(name == "lion_2.kov" || name == "outside.kov") << c.label << ": left " << name;
    ::chmod(target.c_str(), 0644);
  }
}

TEST_F(ProgressSafety, ReadingItAgainOrDeletingItEndsTheRefusal) {
  platform::LogCapture log(false);
  ASSERT_EQ(::mkfifo((folder / "a.kov").c_str(), 0644), 0);
  // The refusal begins with this failed load. It is kept per file name, so `b.kov`, which was
  // never loaded, stays open to saves.
  Utils::DeserializeAndLoad<PlayerArtworkData>("a.kov");
  ASSERT_TRUE(Utils::IsSaveRefused("a.kov"));
  EXPECT_FALSE(Utils::IsSaveRefused("b.kov")) << "only that file";
  // The player fixed the file: the next open reads it and saves go through again.
  std::filesystem::remove(folder / "a.kov");
  WriteFile(folder / "a.kov", ProgressFile::Encode(EARLIER));
  EXPECT_EQ(Utils::DeserializeAndLoad<PlayerArtworkData>("a.kov"), EARLIER);
  Utils::SerializeAndSave(PlayerArtworkData{true, {1}, {}}, "a.kov");
  EXPECT_EQ(ReadFile(folder / "a.kov"), ProgressFile::Encode({true, {1}, {}}));

  // Second way out of a refusal: the FIFO is back and refused again, and this time deleting the
  // save lifts it with no successful read in between.
  std::filesystem::remove(folder / "a.kov");
  ASSERT_EQ(::mkfifo((folder / "a.kov").c_str(), 0644), 0);
  Utils::DeserializeAndLoad<PlayerArtworkData>("a.kov");
  EXPECT_TRUE(Utils::DeleteSave("a.kov")) << "a reset deletes it";
  EXPECT_FALSE(Utils::IsSaveRefused("a.kov"));
  Utils::SerializeAndSave(EARLIER, "a.kov");
  EXPECT_EQ(ReadFile(folder / "a.kov"), ProgressFile::Encode(EARLIER));
}

TEST_F(ProgressSafety, ADamagedFileThatCannotBeMovedAsideIsKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can rename in a read-only folder";
  // These bytes are no valid record. Renaming needs write permission on the folder, which mode
  // 0555 takes away, so the file cannot be moved aside while it is loaded.
  WriteFile(folder / "a.kov", "damaged");
  ::chmod(folder.c_str(), 0555);
  platform::LogCapture log(false);
  Utils::DeserializeAndLoad<PlayerArtworkData>("a.kov");
  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(Utils::IsSaveRefused("a.kov"));
  // The folder is writable again by now, so only the remembered refusal keeps this save from
  // replacing the damaged bytes.
  Utils::SerializeAndSave(EARLIER, "a.kov");
  EXPECT_EQ(ReadFile(folder / "a.kov"), "damaged");
}
