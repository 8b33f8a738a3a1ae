// Atomic replacement of a file, including a failure at each step.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"save.kov"});
}

TEST(AtomicFile, FailureAtEachStepLeavesTheOldFileAndNoTemporary) {
  const std::string old = std::string("old content \0 with a NUL", 24);
  for (auto step : {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Fsync, AtomicWriteStep::Rename}) {
    const auto folder = testing_io::FreshFolder();
    const auto target = folder / "save.kov";
    ASSERT_TRUE(AtomicFile::Write(target, old));
    platform::LogCapture log(false);
    {
      platform::ScopedAtomicWriteFailure failure(step);
      EXPECT_FALSE(AtomicFile::Write(target, std::string(4096, 'n')));
      EXPECT_FALSE(AtomicFile::Write(folder / "fresh.kov", "new"));
    }
    EXPECT_EQ(ReadFile(target), old) << int(step);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"save.kov"}) << int(step);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find(target.string()), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(AtomicFile::Write(target, "after")) << "the hook is cleared";
  }
}

TEST(AtomicFile, MissingFolderIsAReportedFailure) {
  const auto folder = testing_io::FreshFolder();
  platform::LogCapture log(false);
  EXPECT_FALSE(AtomicFile::Write(folder / "no" / "such.kov", "x"));
  EXPECT_EQ(log.Count("Could not write"), 1u);
  EXPECT_TRUE(Entries(folder).empty());
}
