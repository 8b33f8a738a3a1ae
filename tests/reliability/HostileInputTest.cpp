// Hostile drawings of at most 1 MB against every program that reads one: each opens or is
// refused with a message naming the limit, within 2 s of CPU time and 512 MB, and never
// crashes. The budgets are checked by the harness around the child process.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "tests/reliability/BoundedRun.h"

namespace {

namespace fs = std::filesystem;
using reliability::Budget;
using reliability::RunBounded;

std::string Svg(const std::string& viewBox, const std::string& body, const std::string& head = "") {
  return head + "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"" +
         viewBox + "\">" + body + "</svg>";
}

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Entities nested ten deep, ten references each: 10^9 characters if expanded.
std::string EntityBomb() {
  std::string dtd = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e0 \"laugh\">";
  for (int i = 1; i < 10; ++i)
    dtd += "<!ENTITY e" + std::to_string(i) + " \"" + Repeat("&e" + std::to_string(i - 1) + ";", 10) + "\">";
  return Svg("0 0 10 10", "<text>&e9;</text><rect width=\"5\" height=\"5\" fill=\"#e76f51\"/>", dtd + "]>");
}

// Each level uses the one below four times: 4^12 copies of one rectangle.
std::string UseBomb() {
  std::string defs = "<defs><rect id=\"u0\" width=\"1\" height=\"1\" fill=\"#e76f51\"/>";
  for (int i = 1; i <= 12; ++i)
    defs += "<g id=\"u" + std::to_string(i) + "\">" +
            Repeat("<use xlink:href=\"#u" + std::to_string(i - 1) + "\"/>", 4) + "</g>";
  return Svg("0 0 10 10", defs + "</defs><use xlink:href=\"#u12\"/>");
}

// One path of 100,000 points drawn 60 times through use.
std::string PointBomb() {
  return Svg("0 0 10 10", "<defs><path id=\"p\" fill=\"#e76f51\" d=\"M0 0" + Repeat("l1 0", 100000) + "z\"/></defs>" +
                              Repeat("<use xlink:href=\"#p\"/>", 60));
}

// A closed path of `curves` random cubic curves crossing each other everywhere.
std::string TangledPath(int curves) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 100);
  std::string d = "M50 50";
  for (int i = 0; i < curves; ++i) {
    d += " C";
    for (int k = 0; k < 6; ++k) d += std::to_string(coordinate(random)) + (k < 5 ? " " : "");
  }
  return Svg("0 0 100 100", "<path fill=\"#e76f51\" d=\"" + d + "Z\"/>");
}

std::string StyleRules(int rules) {
  std::string css;
  for (int i = 0; i < rules; ++i) css += "*{fill:#e76f51}";
  return Svg("0 0 100 100", "<style>" + css + "</style>" + Repeat("<rect width=\"50\" height=\"50\"/>", 200));
}

// `count` squares of side 1 in rows of `perRow`, one colour each when `colours`.
std::string TinySquares(int count, int perRow, bool colours) {
  std::string body;
  char fill[16];
  for (int i = 0; i < count; ++i) {
    std::snprintf(fill, sizeof fill, "#%06x", colours ? (i * 2654435761u) & 0xffffff : 0xe76f51);
    body += "<rect x=\"" + std::to_string(i % perRow) + "\" y=\"" + std::to_string(i / perRow) +
            "\" width=\"1\" height=\"1\" fill=\"" + fill + "\"/>";
  }
  return Svg("0 0 " + std::to_string(perRow) + " " + std::to_string(perRow), body);
}

struct Hostile {
  const char* name;
  std::function<std::string()> make;
  const char* refusal;  ///< a part of the message every program must give; nullptr when it may open
};

const Hostile CASES[] = {
    {"entities", EntityBomb, nullptr},
    {"nesting",
     [] { return Svg("0 0 10 10", Repeat("<g>", 5000) + "<rect width=\"5\" height=\"5\"/>" + Repeat("</g>", 5000)); },
     "nesting deeper than 256 levels"},
    {"elements", [] { return Svg("0 0 10 10", Repeat("<g/>", 210000)); }, "more than 200000 elements"},
    {"points", PointBomb, "more than 5000000 path points"},
    {"uses", UseBomb, "more than 100000 copies"},
    {"wide-triangle", [] { return Svg("0 0 100 100", "<path fill=\"#e76f51\" d=\"M0 0L4000000000 50L0 100Z\"/>"); },
     nullptr},
    {"huge-ellipse",
     [] { return Svg("0 0 100 100", "<ellipse fill=\"#e76f51\" cx=\"50\" cy=\"50\" rx=\"1e30\" ry=\"10\"/>"); },
     nullptr},
    {"tangled-400", [] { return TangledPath(400); }, nullptr},
    {"tangled-2000", [] { return TangledPath(2000); }, nullptr},
    {"style-rules", [] { return StyleRules(65000); }, nullptr},
    {"tiny-squares", [] { return TinySquares(16000, 127, false); }, nullptr},
    {"colours", [] { return TinySquares(10000, 100, true); }, nullptr},
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

class HostileInput : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, OpensOrIsRefusedWithinBudget) {
  const std::string tool = reliability::ReleaseProgram("tools/huefill-tool");
  const std::string game = reliability::ReleaseProgram("app/huefill");
  if (tool.empty() || game.empty()) GTEST_SKIP() << "HUEFILL_TOOL does not name a release build with the game";
  const Hostile& c = GetParam();
  const fs::path dir = fs::path(HF_TEST_BINARY_DIR) / "hostile_input" / c.name;
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  fs::create_directories(dir / "resources");
  const std::string input = (dir / (std::string(c.name) + ".svg")).string();
  const std::string svg = c.make();
  ASSERT_LE(svg.size(), 1u << 20) << "the fixture must stay within 1 MB";
  std::ofstream(input, std::ios::binary) << svg;

  const std::vector<std::vector<std::string>> programs = {
      {tool, "artwork", "compile", input, "-o", (dir / "compiled.svg").string()},
      {tool, "artwork", "inspect", input},
      {tool, "svg", "render", input, "--size", "512", "-o", (dir / "render.png").string()},
      {game, "--headless", "--window", "540x960", "--data-dir", (dir / "data").string(), "--resources",
       (dir / "resources").string(), "--artwork", input, "--frames", "8"},
  };
  for (const auto& argv : programs) {
    const std::string what = std::string(c.name) + ": " + fs::path(argv[0]).filename().string() + " " + argv[1];
    const auto run = RunBounded(argv, Budget{});
    EXPECT_TRUE(run.WithinBudget()) << what << ": " << run.Describe();
    EXPECT_EQ(run.signal, 0) << what << ": " << run.Describe() << "\n" << run.output.substr(0, 2000);
    if (c.refusal) {
      EXPECT_NE(run.output.find(c.refusal), std::string::npos) << what << " says:\n" << run.output.substr(0, 2000);
    }
  }
}

// A quit during the import of a large drawing ends the game within half a second. The wall
// clock is loaded by the other tests running beside this one, so the short run allows three
// times that (HUEFILL_SOAK=1 holds to the half second); the figures are recorded either way.
TEST(QuitDuringImport, EndsTheGamePromptly) {
  const std::string game = reliability::ReleaseProgram("app/huefill");
  if (game.empty()) GTEST_SKIP() << "HUEFILL_TOOL does not name a release build with the game";
  const fs::path dir = fs::path(HF_TEST_BINARY_DIR) / "hostile_input" / "quit";
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const std::string input = (dir / "squares.svg").string();
  std::ofstream(input) << TinySquares(4000, 64, false);
  const char* soak = std::getenv("HUEFILL_SOAK");
  const double limit = soak && *soak && std::string(soak) != "0" ? 0.5 : 1.5;
  const std::vector<std::string> argv = {game,        "--headless", "--data-dir", (dir / "data").string(),
                                         "--artwork", input,        "--frames",   "100000"};
  for (double at : {0.1, 0.3, 0.6, 1.0}) {
    const double seconds = reliability::SecondsToEndAfterSignal(argv, at, SIGTERM);
    RecordProperty("quit_after_" + std::to_string(int(at * 1000)) + "_ms", std::to_string(seconds));
    EXPECT_GE(seconds, 0) << "the game ended by itself before " << at << " s";
    EXPECT_LE(seconds, limit) << "SIGTERM at " << at << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileInput, ::testing::ValuesIn(CASES), [](const auto& caseInfo) {
  std::string name = caseInfo.param.name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
});

}  // namespace
