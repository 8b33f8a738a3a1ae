#include <gtest/gtest.h>

#include "artwork/ArtworkChecker.h"

namespace {

// An artwork by hand: the given view box, colour group body and line group body.
std::string Artwork(const std::string& colours, const std::string& lines = "<g><path d=\"M0 0L512 512\" stroke=\"#000\"/></g>",
                    const std::string& viewBox = "0 0 512 512", const std::string& extra = "") {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">\n" + extra +
         "<g>" + colours + "</g>\n<g>" + lines + "</g>\n</svg>\n";
}

const std::string REGION = "<path fill=\"#2a9d8f\" d=\"M100 100H300V300H100Z\"/>";
const std::string MARKER = "<path fill=\"#ff00ff\" d=\"M190 190H210V210H190Z\"/>";

TEST(ArtworkChecker, SoundArtworkHasNoProblems) {
  EXPECT_TRUE(artwork::CheckArtwork(Artwork(REGION + MARKER), "ok").empty());
}

TEST(ArtworkChecker, CatchesEachKindOfBrokenFile) {
  struct Case {
    const char* what;
    std::string text;
    std::string id;
    const char* problem;
  };
  const Case cases[] = {
      {"commas in the view box", Artwork(REGION + MARKER, "<g/>", "0,0,512,512"), "x", "single spaces"},
      {"other view box size", Artwork(REGION + MARKER, "<g/>", "0 0 100 100"), "x", "is not \"0 0 512 512\""},
      {"no view box", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g>" + REGION + "</g><g><g/></g></svg>", "x", "no viewBox"},
      {"one top-level group", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\"><g>" + REGION + "</g></svg>",
       "x", "top-level groups"},
      {"line group without a child", Artwork(REGION + MARKER, ""), "x", "no child group"},
      {"marker first", Artwork(MARKER + REGION), "x", "stands first"},
      {"two markers", Artwork(REGION + MARKER + MARKER), "x", "follows another marker"},
      {"marker outside", Artwork(REGION + "<path fill=\"#ff00ff\" d=\"M400 400H410V410H400Z\"/>"), "x", "lies outside"},
      {"marker on a black region", Artwork("<path fill=\"#000\" d=\"M100 100H300V300H100Z\"/>" + MARKER), "x",
       "no palette colour"},
      {"no palette colour", Artwork("<path fill=\"#fff\" d=\"M100 100H300V300H100Z\"/>"), "x", "no region has a palette"},
      {"sliver", Artwork(REGION + MARKER + "<path fill=\"#e76f51\" d=\"M400 0H400.8V300H400Z\"/>"), "x", "tap minimum"},
      {"covered region", Artwork(REGION + MARKER + "<path fill=\"#264653\" d=\"M99 99H301V301H99Z\"/>"), "x", "tap minimum"},
      {"transform on an inner group", Artwork("<g transform=\"scale(2)\"><g>" + REGION + "</g></g>"), "x", "has a transform"},
      {"special without picture", Artwork(REGION + MARKER, "<g/>", "0 0 512 512", "<g/>\n"), "a_special", "picture"},
      {"not svg", "<html/>", "x", "parser refuses"},
  };
  for (const Case& c : cases) {
    const auto problems = artwork::CheckArtwork(c.text, c.id);
    bool found = false;
    for (const auto& p : problems) found |= p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.problem << "\", got " << problems.size() << " problems"
                       << (problems.empty() ? "" : ", first: " + problems.front());
  }
}

}  // namespace
