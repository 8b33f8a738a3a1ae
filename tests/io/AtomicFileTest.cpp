// Atomic replacement of a file, including a failure at each step.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "tests/io/TempFolder.h"

using platform::AtomicFile;
using platform::AtomicWriteStep;
using testing_io::Entries;
using testing_io::ReadFile;

TEST(AtomicFile, CreatesAndReplacesKeepingPermissions) {
  const auto folder = testing_io::FreshFolder();
  const auto target = folder / "save.kov";
  ASSERT_TRUE(AtomicFile::Write(target, "first"));
  EXPECT_EQ(ReadFile(target), "first");
  ::chmod(target.c_str(), 0640);
  const std::string big(1 << 20, 'b');
  ASSERT_TRUE(AtomicFile::Write(target, big));
  EXPECT_EQ(ReadFile(target), big);
  ASSERT_TRUE(AtomicFile::Write(target, ""));
  EXPECT_EQ(ReadFile(target), "");
  struct stat st {};
  ::stat(target.c_str(), &st);
  // The mode set after the first write must survive two replacements; the mask drops the file-type
  // bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"save.kov"});
}

TEST(AtomicFile, FailureAtEachStepLeavesTheOldFileAndNoTemporary) {
  // The length 24 is given because a plain C string would end at the NUL, after 12 characters. The
  // later comparison covers the whole text, so a copy cut at the NUL would be noticed.
  const std::string old = std::string("old content \0 with a NUL", 24);
  for (auto step : {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Fsync, AtomicWriteStep::Rename}) {
    const auto folder = testing_io::FreshFolder();
    const auto target = folder / "save.kov";
    ASSERT_TRUE(AtomicFile::Write(target, old));
    platform::LogCapture log(false);
    {
      // The hook lives only in this inner block, so the last write of the loop runs without it.
      // Two writes fail under it: one over an existing file and one to a name not there yet, which
      // must not appear in the folder listing.
      platform::ScopedAtomicWriteFailure failure(step);
      EXPECT_FALSE(AtomicFile::Write(target, std::string(4096, 'n')));
      EXPECT_FALSE(AtomicFile::Write(folder / "fresh.kov", "new"));
    }
    EXPECT_EQ(ReadFile(target), old) << int(step);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"save.kov"}) << int(step);
    // One line for each failed write, in order, so the first names save.kov.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find(target.string()), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(AtomicFile::Write(target, "after")) << "the hook is cleared";
  }
}

TEST(AtomicFile, AnUnsyncedWriteIsStillAllOrNothing) {
  const auto folder = testing_io::FreshFolder();
  const auto target = folder / "entry.svg";
  ASSERT_TRUE(AtomicFile::Write(target, "old", AtomicFile::Sync::Unsynced));
  // Fsync is absent because an unsynced write does not reach that step: the block below arms it
  // and the write succeeds. Each failed pass leaves 'old' in place, so one target serves all
  // three.
  for (auto step : {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Rename}) {
    platform::LogCapture log(false);
    platform::ScopedAtomicWriteFailure failure(step);
    EXPECT_FALSE(AtomicFile::Write(target, "new", AtomicFile::Sync::Unsynced)) << int(step);
    EXPECT_EQ(ReadFile(target), "old") << int(step);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"entry.svg"}) << int(step);
  }
  {
    platform::ScopedAtomicWriteFailure failure(AtomicWriteStep::Fsync);
    EXPECT_TRUE(AtomicFile::Write(target, "new", AtomicFile::Sync::Unsynced)) << "it never syncs";
  }
  EXPECT_EQ(ReadFile(target), "new");
}

TEST(AtomicFile, MissingFolderIsAReportedFailure) {
  const auto folder = testing_io::FreshFolder();
  platform::LogCapture log(false);
  // The parent folder 'no' is not made on the caller's behalf; the write fails with a single log
  // line.
  EXPECT_FALSE(AtomicFile::Write(folder / "no" / "such.kov", "x"));
  EXPECT_EQ(log.Count("Could not write"), 1u);
  EXPECT_TRUE(Entries(folder).empty());
}

TEST(AtomicFile, TargetsThatAreNotRegularFilesAreRefusedAndLeftAsTheyAre) {
  const auto folder = testing_io::FreshFolder();
  testing_io::WriteFile(folder / "outside", "outside");
  std::filesystem::create_symlink(folder / "outside", folder / "link");
  std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
  // Opening a fifo for writing normally blocks until a reader opens it, so a writer that did not
  // look at the type first could hang here.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(folder / "dir");
  platform::LogCapture log(false);
  for (const char* name : {"link", "dangling", "fifo", "dir"}) {
    // symlink_status looks at the link itself. A call that followed links would report a regular
    // file for 'link' both before and after, even if the link had been replaced by one.
    const auto before = std::filesystem::symlink_status(folder / name).type();
    EXPECT_FALSE(AtomicFile::Write(folder / name, "new")) << name;
    EXPECT_EQ(std::filesystem::symlink_status(folder / name).type(), before) << name;
  }
  EXPECT_EQ(log.Count("left it as it is"), 4u);
  // Shows that the write to 'link' did not pass through to the file it points to.
  EXPECT_EQ(ReadFile(folder / "outside"), "outside");
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"dangling", "dir", "fifo", "link", "outside"}));
}

TEST(AtomicFile, AFileTheOwnerCouldNotReadGetsOwnerReadAndWrite) {
  const auto folder = testing_io::FreshFolder();
  const auto target = folder / "save.kov";
  ASSERT_TRUE(AtomicFile::Write(target, "first"));
  ::chmod(target.c_str(), 0);
  ASSERT_TRUE(AtomicFile::Write(target, "second"));
  struct stat st {};
  ::stat(target.c_str(), &st);
  // Mode 0 is not carried over as it is, unlike 0640 in the first test: the owner's read and write
  // bits are added.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, StaleTemporariesAreRemovedAndEverythingElseKept) {
  const auto folder = testing_io::FreshFolder();
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  // An entry is removed only if it has a leading dot, ends in '.tmp-' and two numbers, is a
  // regular file and is older than the limit. Entries marked stale are five minutes old against a
  // limit of one minute, and each one that is kept misses at least one condition.
  auto make = [&](const std::string& name, bool stale) {
    testing_io::WriteFile(folder / name, "x");
    if (stale) std::filesystem::last_write_time(folder / name, old);
  };
  make(".lion_2.kov.tmp-4242-0", true);
  make(".settings.sqlite.tmp-1-17", true);
  make(".lion_2.kov.tmp-4242-1", false);  // a writer may still be busy with it
  make("lion_2.kov", true);
  make(".lion_2.kov.tmp-x-1", true);  // not a name the writer makes
  make("notes.tmp-1-1", true);
  std::filesystem::create_directory(folder / ".dir.tmp-1-1");
  // Aged as well, so that being a directory is what keeps it.
  std::filesystem::last_write_time(folder / ".dir.tmp-1-1", old);
  // The link points to an aged regular file, so an age and type check that followed links would
  // take it for a stale one.
  std::filesystem::create_symlink(folder / "lion_2.kov", folder / ".link.tmp-1-1");

  platform::LogCapture log(false);
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder, std::chrono::minutes(1)), 2);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{".dir.tmp-1-1", ".link.tmp-1-1", ".lion_2.kov.tmp-4242-1",
                                                       ".lion_2.kov.tmp-x-1", "lion_2.kov", "notes.tmp-1-1"}));
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "missing", std::chrono::minutes(1)), 0);
}
