#pragma once
// A small built-in library in the test's own folder: three categories, an artwork listed in
// two of them and a special artwork; the engine runs headless without a window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "library/GalleryManager.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"

namespace library_test {

using namespace platform;
namespace fs = std::filesystem;

/// Animals: cat, dog. Flowers: rose, tulip. Shapes: star_special, tulip.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = testenv::FreshDataFolder("library-tests");
    Settings::CloseShared();
    resources = dataDir / "resources";
    AddArtwork("Animals", "cat");
    AddArtwork("Animals", "dog");
    AddArtwork("Flowers", "rose");
    AddArtwork("Flowers", "tulip");
    AddArtwork("Shapes", "star_special");
    AddArtwork("Shapes", "tulip");
    Resources::SetRoot(resources);
    engine = std::make_unique<Engine>();
  }

  void TearDown() override {
    engine.reset();
    GalleryManager::OnImageLoaded.Clear();
    GalleryManager::OnDelete.Clear();
    Settings::CloseShared();
    Resources::SetRoot({});
    DataFolder::SetOverride({});
  }

  void AddArtwork(const std::string& category, const std::string& id) {
    fs::create_directories(resources / "Artworks" / category / "NonColored");
    Image preview{2, 2, std::vector<uint8_t>(16, 200)};
    const std::vector<uint8_t> png = ImageCodec::EncodePng(preview);
    std::ofstream(resources / "Artworks" / category / "NonColored" / (id + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(resources / "Artworks" / category / (id + ".svg")) << "<svg id=\"" << category << "/" << id << "\"/>";
  }

  /// Writes a basic (or freestyle) progress file.
  static void Progress(const std::string& file, bool completed, std::vector<int> shapes = {0}) {
    PlayerArtworkData record;
    record.isCompleted = completed;
    record.coloredShapes = std::move(shapes);
    SVG::Utils::SerializeAndSave(record, file);
  }

  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  void Touch(const std::string& file) { std::ofstream(dataDir / file) << "x"; }

  /// Creates the manager as the splash scene does; its creation loads the library.
  GalleryManager* Create() {
    GameObject* object = GameObject::Create("GalleryManager");
    object->SetActive(false);
    auto* gallery = object->AddComponent<GalleryManager>();
    gallery->Categories = {"All", "Animals", "Flowers", "Shapes"};
    object->SetActive(true);
    return gallery;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(1.0f / 30.0f);
  }

  static std::vector<std::string> Ids(const std::vector<HDWallpaper*>& list) {
    std::vector<std::string> ids;
    for (const HDWallpaper* w : list) ids.push_back(w->id);
    return ids;
  }

  fs::path dataDir, resources;
  std::unique_ptr<Engine> engine;
};

}  // namespace library_test
