#pragma once
// What scene tests set up alike: a fresh data folder per test and a headless GL device.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gfx/GfxDevice.h"
#include "platform/io/DataFolder.h"

namespace testenv {

/// An empty folder <build>/<group>/<test name>, made the private data folder.
inline std::filesystem::path FreshDataFolder(const std::string& group) {
  const auto dir = std::filesystem::path(HF_TEST_BINARY_DIR) / group /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  platform::DataFolder::SetOverride(dir);
  return dir;
}

/// A headless portrait device without multisampling; nullptr where no GLES 3 context can be
/// had (the caller skips the test).
inline std::unique_ptr<platform::GfxDevice> HeadlessDevice(int width = 540, int height = 960) {
  platform::GfxDeviceOptions options;
  options.headless = true;
  options.width = width;
  options.height = height;
  options.samples = 1;
  return platform::GfxDevice::Create(options);
}

}  // namespace testenv
