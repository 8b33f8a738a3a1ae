#pragma once
// A fresh, empty folder per test under the build tree, used as the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/io/DataFolder.h"
#include "platform/io/ReadFile.h"

namespace testing_io {

inline std::filesystem::path FreshFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) c = (c == '/') ? '_' : c;
  const std::filesystem::path folder = std::filesystem::path(HF_TEST_BINARY_DIR) / "test-data" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string ReadFile(const std::filesystem::path& path) { return platform::ReadFile(path).value_or(""); }

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Names of the entries of a folder, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// Makes a fresh folder the data folder for the test's lifetime.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshFolder();
    platform::DataFolder::SetOverride(folder);
  }
  void TearDown() override { platform::DataFolder::SetOverride({}); }
  std::filesystem::path folder;
};

}  // namespace testing_io
