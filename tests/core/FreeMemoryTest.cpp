#include "platform/core/FreeMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#endif

namespace platform {
namespace {

#if defined(__linux__)
// Pages of a read-only file mapping: one mapping read as it is, one written (privately)
// before it was made read-only. Unmapping the first loses nothing; the second must stay.
TEST(FreeMemory, CleanFilePagesAreUnmappedAndWrittenOnesKept) {
  const std::string path = (std::filesystem::temp_directory_path() / ("hf_free_memory_" + std::to_string(getpid())));
  const size_t size = 1 << 20;
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string block(size, 'a');
    std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
  }
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  auto* clean = static_cast<char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
  auto* written = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
  close(fd);
  std::filesystem::remove(path);
  ASSERT_NE(clean, MAP_FAILED);
  ASSERT_NE(written, MAP_FAILED);
  long sum = 0;
  for (size_t i = 0; i < size; i += 4096) sum += clean[i];
  EXPECT_EQ(sum, long('a') * long(size / 4096));
  std::memset(written, 'b', size);
  ASSERT_EQ(mprotect(written, size, PROT_READ), 0);

  EXPECT_GE(ReleaseCleanCodePages(), size) << "at least the clean mapping";
  for (size_t i = 0; i < size; i += 4096) {
    ASSERT_EQ(clean[i], 'a') << "read back from the file";
    ASSERT_EQ(written[i], 'b') << "the written copy is kept";
  }
  ReleaseCleanCodePages();  // and again, with everything mapped back
  EXPECT_EQ(written[size - 1], 'b');
  munmap(clean, size);
  munmap(written, size);
}
#endif

// What is let go in the background is destroyed on another thread, and by the time its
// future is done; the caller keeps nothing of it.
TEST(FreeMemory, WhatIsReleasedInTheBackgroundIsDestroyedOffTheCallersThread) {
  struct Watched {
    std::shared_ptr<std::thread::id> destroyedOn = std::make_shared<std::thread::id>();
    std::vector<int> payload = std::vector<int>(1 << 16, 7);
    Watched() = default;
    Watched(Watched&&) = default;
    Watched& operator=(Watched&&) = default;
    ~Watched() {
      if (!payload.empty()) *destroyedOn = std::this_thread::get_id();
    }
  };
  Watched garbage;
  const std::shared_ptr<std::thread::id> destroyedOn = garbage.destroyedOn;
  std::future<void> done = ReleaseInBackground(std::move(garbage));
  done.wait();
  EXPECT_NE(*destroyedOn, std::thread::id{}) << "destroyed";
  EXPECT_NE(*destroyedOn, std::this_thread::get_id()) << "not on the caller's thread";
}

}  // namespace
}  // namespace platform
