// huefill-tool artwork inspect against the hand-made fixtures.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <fstream>
#include "core/ProgressFile.h"

namespace {

// Runs the tool through the shell and returns what it printed. The args string is pasted in as
// written, so one string can carry a path and several options. status receives the raw pclose
// value: 0 means a clean exit, anything else a failure.
std::string Inspect(const std::string& args, int& status) {
  const std::string command = "'" + std::string(HF_TOOL_PATH) + "' artwork inspect " + args + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  // The loop above reads to end of output first, so the tool isn't cut off while still writing.
  // release() hands the pipe over, which keeps the unique_ptr from closing it a second time.
  status = pclose(pipe.release());
  return out;
}

const std::string FIXTURES = std::string(HF_TEST_SOURCE_DIR) + "/tests/engine/fixtures/";

TEST(ArtworkInspect, ReportsTheImportOfTheBasicFixture) {
  int status = 0;
  // With exceptions turned off, unparsable output gives a discarded value, so a failed run shows
  // up in the assertions below rather than as a throw.
  const auto json = nlohmann::json::parse(Inspect(FIXTURES + "basic.svg", status), nullptr, false);
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(json.is_discarded());
  EXPECT_EQ(json["viewBox"], nlohmann::json::array({0, 0, 512, 512}));
  EXPECT_FLOAT_EQ(json["maxZoom"].get<float>(), 5.12f);
  EXPECT_FLOAT_EQ(json["minZoom"].get<float>(), 0.256f);
  EXPECT_FLOAT_EQ(json["CameraMaxZoom"].get<float>(), 1.875f);
  EXPECT_EQ(json["palette"], nlohmann::json::array({"FF0000", "0000FF", "7F007F", "00FF00"}));
  ASSERT_EQ(json["regions"].size(), 7u);
  const auto& black = json["regions"][3];
  EXPECT_EQ(black["name"], "shape_3_c-1");
  EXPECT_EQ(black["baseColorID"], -1);
  EXPECT_EQ(black["collider"], false);
  EXPECT_EQ(json["regions"][4]["flat"], true);
  EXPECT_EQ(json["regions"][5]["baseColorID"], 2);
  ASSERT_EQ(json["labels"].size(), 3u);
  // Labels have their own order: entry 1 belongs to region 2, because region 1 has no label.
  EXPECT_EQ(json["labels"][1]["shapeID"], 2);
  EXPECT_EQ(json["labels"][1]["name"], "n_2_c0");
  EXPECT_NEAR(json["labels"][1]["size"][0].get<float>(), 0.7f, 1e-3f);
  EXPECT_EQ(json["labels"][2]["text"], "3");
  EXPECT_EQ(json["lineShapes"], 1);
}

TEST(ArtworkInspect, ReadsProgressAndModeAndRefusesBadUsage) {
  int status = 0;
  const std::string progress = std::string(HF_TEST_BINARY_DIR) + "/engine-inspect.kov";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool opens it.
  std::ofstream(progress, std::ios::binary) << ProgressFile::Encode({false, {0, 5}, {}});
  auto saved = nlohmann::json::parse(Inspect(FIXTURES + "basic.svg --progress " + progress, status), nullptr, false);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(saved["regions"][0]["done"], true);
  EXPECT_EQ(saved["regions"][1]["done"], false);
  // A label of a saved region stays in the list and is only flagged: label 0 belongs to saved
  // region 0, label 1 to unsaved region 2.
  EXPECT_EQ(saved["labels"][0]["removed"], true);
  EXPECT_EQ(saved["labels"][1]["removed"], false);
  // Freestyle numbers regions as the basic mode does (the gradient too); no palette, no labels.
  auto json = nlohmann::json::parse(Inspect(FIXTURES + "basic.svg --mode freestyle", status), nullptr, false);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(json["regions"].size(), 7u);
  EXPECT_TRUE(json["palette"].empty());
  EXPECT_TRUE(json["labels"].empty());
  // Three refusals follow: no artwork, an unknown mode and a file that does not exist. Only the
  // exit status is checked.
  Inspect("", status);
  EXPECT_NE(status, 0);
  Inspect(FIXTURES + "basic.svg --mode sideways", status);
  EXPECT_NE(status, 0);
  Inspect(FIXTURES + "missing.svg", status);
  EXPECT_NE(status, 0);
}

}  // namespace
