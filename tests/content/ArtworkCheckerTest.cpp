/*
 * Feeds small hand-written SVG drawings to the artwork checker and compares the problems it
 * reports with the expected ones. Artwork and Grid build the texts, from a single region with its
 * marker up to a full canvas of 16 squares. The tests go from the conventions the game needs,
 * through the tap minimum, to the stricter library rules, which also measure the picture. A last
 * table pins the difficulty tiers by region count and smallest radius.
 */
#include <gtest/gtest.h>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkTier.h"

namespace {

// An artwork by hand: the given view box, colour group body and line group body.
std::string Artwork(const std::string& colours,
                    const std::string& lines = "<g><path d=\"M0 0L512 512\" stroke=\"#000\"/></g>",
                    const std::string& viewBox = "0 0 512 512", const std::string& extra = "") {
  // The order of the parts matters: the colour group comes before the line group, and anything
  // extra stands ahead of both. An extra group therefore shifts the position of the other two.
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">\n" + extra +
         "<g>" + colours + "</g>\n<g>" + lines + "</g>\n</svg>\n";
}

// A square from 100 to 300 on both axes, large enough that its size is no problem in itself.
const std::string REGION = "<path fill=\"#2a9d8f\" d=\"M100 100H300V300H100Z\"/>";
// A 20-unit square in the marker colour, centred on (200, 200), the middle of REGION. A marker
// belongs to the region drawn before it, so it has to follow REGION in the colour group.
const std::string MARKER = "<path fill=\"#ff00ff\" d=\"M190 190H210V210H190Z\"/>";

TEST(ArtworkChecker, SoundArtworkHasNoProblems) {
  EXPECT_TRUE(artwork::CheckArtwork(Artwork(REGION + MARKER), "ok").empty());
  EXPECT_TRUE(artwork::FollowsConventions(Artwork(REGION + MARKER), "ok"));
}

TEST(ArtworkChecker, CatchesEachKindOfBrokenFile) {
  struct Case {
    const char* what;
    std::string text;
    std::string id;
    // A fragment of the expected message, not the whole text, so the wording around it may change.
    const char* problem;
  };
  // Line art hatching across the whole drawing, 2 units apart, leaves only slivers of a region.
  std::string hatch = "<g><path stroke=\"#000\" stroke-width=\"2\" d=\"";
  // The 15 lines run from y = 96 to y = 124, past both edges of the small region at 100 and 120,
  // so no wide strip stays free at its top or bottom.
  for (int y = 96; y <= 124; y += 2) hatch += "M0 " + std::to_string(y) + "H512";
  hatch += "\"/></g>";
  // A 20-unit region with a 4-unit marker at its centre, (110, 110).
  const std::string small =
      "<path fill=\"#2a9d8f\" d=\"M100 100H120V120H100Z\"/><path fill=\"#ff00ff\" d=\"M108 108H112V112H108Z\"/>";
  // Each row departs from a sound artwork in the way its name says. The sliver, for example, runs
  // from x = 400 to 400.8, so no circle of radius above 0.4 fits in it, and the covering square
  // from 99 to 301 hides all of REGION. The special case depends on the id, which is why the id is
  // part of the row.
  const Case cases[] = {
      {"commas in the view box", Artwork(REGION + MARKER, "<g/>", "0,0,512,512"), "x", "single spaces"},
      {"other view box size", Artwork(REGION + MARKER, "<g/>", "0 0 100 100"), "x", "is not \"0 0 512 512\""},
      {"no view box", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g>" + REGION + "</g><g><g/></g></svg>", "x",
       "no viewBox"},
      {"one top-level group",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\"><g>" + REGION + "</g></svg>", "x",
       "top-level groups"},
      {"line group without a child", Artwork(REGION + MARKER, ""), "x", "no child group"},
      {"marker first", Artwork(MARKER + REGION), "x", "stands first"},
      {"two markers", Artwork(REGION + MARKER + MARKER), "x", "follows another marker"},
      {"marker outside", Artwork(REGION + "<path fill=\"#ff00ff\" d=\"M400 400H410V410H400Z\"/>"), "x", "lies outside"},
      {"marker on a black region", Artwork("<path fill=\"#000\" d=\"M100 100H300V300H100Z\"/>" + MARKER), "x",
       "no palette colour"},
      {"no palette colour", Artwork("<path fill=\"#fff\" d=\"M100 100H300V300H100Z\"/>"), "x",
       "no region has a palette"},
      {"sliver", Artwork(REGION + MARKER + "<path fill=\"#e76f51\" d=\"M400 0H400.8V300H400Z\"/>"), "x", "tap minimum"},
      {"covered region", Artwork(REGION + MARKER + "<path fill=\"#264653\" d=\"M99 99H301V301H99Z\"/>"), "x",
       "tap minimum"},
      {"hatched by line art", Artwork(small, hatch), "x", "tap minimum"},
      {"transform on an inner group", Artwork("<g transform=\"scale(2)\"><g>" + REGION + "</g></g>"), "x",
       "has a transform"},
      {"special without picture", Artwork(REGION + MARKER, "<g/>", "0 0 512 512", "<g/>\n"), "a_special", "picture"},
      {"not svg", "<html/>", "x", "parser refuses"},
  };
  for (const Case& c : cases) {
    const auto problems = artwork::CheckArtwork(c.text, c.id);
    bool found = false;
    // Other problems may be reported beside the expected one; a single match is enough.
    for (const auto& p : problems) found |= p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.problem << "\", got " << problems.size() << " problems"
                       << (problems.empty() ? "" : ", first: " + problems.front());
    // The yes-or-no form has to agree with the list: an artwork with a problem does not follow the
    // conventions.
    EXPECT_FALSE(artwork::FollowsConventions(c.text, c.id)) << c.what;
  }
}

// Whether a region is big enough to tap does not depend on where its marker stands: a check
// that only asks (no measures) and one that measures find the same problems, whether the
// marker has room around it or lies under a cover, in a hole or against a line.
TEST(ArtworkChecker, TapMinimumDoesNotDependOnTheMarker) {
  // Reaches 5 units past the marker on each side, so the marker is hidden while most of REGION
  // stays visible.
  const std::string cover = "<path fill=\"#264653\" d=\"M185 185H215V215H185Z\"/>";
  const std::string ring =  // a later region with a hole around the marker, under either fill rule
      "<path fill=\"#264653\" fill-rule=\"evenodd\" d=\"M150 150H250V250H150Z M190 190H210V210H190Z\"/>";
  // The inner square is wound against the outer one, so the windings cancel to zero and the hole
  // stays open under the non-zero rule. Wound the same way, it would be filled.
  const std::string ringNonZero = "<path fill=\"#264653\" d=\"M150 150H250V250H150Z M190 190V210H210V190Z\"/>";
  const std::string none = "<g/>";  // no line art
  // Covers REGION down to y = 299.5 and leaves a strip half a unit high, room for a radius of 0.25
  // at most.
  const std::string allButSliver = "<path fill=\"#264653\" d=\"M99 99H301V299.5H99Z\"/>";
  // A horizontal line across the whole canvas. At y = 200 it runs through the centre of MARKER; at
  // 200.85 it passes less than one unit below that centre.
  auto line = [](double y, const char* width = "1") {
    return "<g><path fill=\"none\" stroke=\"#000\" stroke-width=\"" + std::string(width) + "\" d=\"M0 " +
           std::to_string(y) + "H512\"/></g>";
  };
  // Lines 4 units apart and 2.8 wide as drawn leave gaps narrower than the tap minimum.
  std::string hatch = "<g><path fill=\"none\" stroke=\"#000\" stroke-width=\"3.5\" d=\"";
  // Eight lines, again reaching past both edges of the small region. The gaps between them come to
  // 4 - 2.8 = 1.2 units.
  for (int y = 96; y <= 124; y += 4) hatch += "M0 " + std::to_string(y) + "H512";
  hatch += "\"/></g>";
  const std::string small =
      "<path fill=\"#2a9d8f\" d=\"M100 100H120V120H100Z\"/><path fill=\"#ff00ff\" d=\"M108 108H112V112H108Z\"/>";
  const struct {
    const char* what;
    std::string text;
    // Judges the region alone: a hidden or crowded marker in a roomy region still expects false.
    bool tooSmall;
  } cases[] = {
      {"marker with room", Artwork(REGION + MARKER, none), false},
      {"marker under a later region", Artwork(REGION + MARKER + cover, none), false},
      {"region under a later one", Artwork(REGION + MARKER + "<path fill=\"#264653\" d=\"M99 99H301V301H99Z\"/>", none),
       true},
      {"marker in an even-odd hole", Artwork(REGION + MARKER + ring, none), false},
      {"marker in a non-zero hole", Artwork(REGION + MARKER + ringNonZero, none), false},
      {"marker on a line", Artwork(REGION + MARKER, line(200)), false},
      {"marker just clear of a line", Artwork(REGION + MARKER, line(200.85, "0.2")), false},
      {"marker under dark filled line art", Artwork(REGION + MARKER, "<g>" + cover + "</g>"), false},
      {"region under filled line art", Artwork(REGION + MARKER, "<g><path fill=\"#000\" d=\"M0 0H512V512H0Z\"/></g>"),
       true},
      {"marker in a sliver",
       Artwork(REGION + "<path fill=\"#ff00ff\" d=\"M199 299.6H201V299.9H199Z\"/>" + allButSliver, none), true},
      {"marker between hatching", Artwork(small, hatch), true},
  };
  for (const auto& c : cases) {
    const auto asked = artwork::CheckArtwork(c.text, "x");
    artwork::ArtworkStats stats;
    // Passing stats makes the checker measure, where the call above only asks for problems. Both
    // lists must be equal, texts and order included.
    const auto measured = artwork::CheckArtwork(c.text, "x", artwork::CheckRules::Conventions, &stats);
    EXPECT_EQ(asked, measured) << c.what;
    bool tooSmall = false;
    for (const auto& p : asked) tooSmall |= p.find("tap minimum") != std::string::npos;
    EXPECT_EQ(tooSmall, c.tooSmall) << c.what << (asked.empty() ? "" : ": " + asked.front());
    // Compares against every problem found, not just the tap minimum.
    EXPECT_EQ(artwork::FollowsConventions(c.text, "x"), asked.empty()) << c.what;
  }
}

// A 4 × 4 grid of 128-unit squares over the whole canvas, square i in colours[i % size]
// (nothing for an empty colour), each labelled, with grid lines in `lineColour`.
std::string Grid(const std::vector<std::string>& colours, const std::string& lineColour = "#000") {
  std::string body;
  for (int i = 0; i < 16; ++i) {
    // Colours repeat in turn, so the list must hold at least one entry or the remainder would
    // divide by zero.
    const std::string& colour = colours[size_t(i) % colours.size()];
    // A skipped square gets neither region nor label. With five entries and the last one empty,
    // squares 4, 9 and 14 drop out and 13 regions remain, still above the library's minimum of 12.
    if (colour.empty()) continue;
    // Squares run row by row: i = 6 lands at x = 256, y = 128.
    const int x = i % 4 * 128, y = i / 4 * 128;
    body += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
            "\" width=\"128\" height=\"128\" fill=\"" + colour + "\"/>";
    // The label is centred, as 54 + 20 + 54 = 128, and directly follows its square so that it
    // belongs to it.
    body += "<rect x=\"" + std::to_string(x + 54) + "\" y=\"" + std::to_string(y + 54) +
            "\" width=\"20\" height=\"20\" fill=\"#f0f\"/>";
  }
  // Without a line colour the line group still gets an empty child, because a line group with no
  // child breaks the conventions. Otherwise one path draws the outer frame and the inner lines at
  // 128, 256 and 384, which covers every border between squares.
  const std::string lines = lineColour.empty()
                                ? "<g/>"
                                : "<g><path fill=\"none\" stroke=\"" + lineColour +
                                      "\" stroke-width=\"2\" d=\"M0 0H512V512H0Z"
                                      "M128 0V512M256 0V512M384 0V512M0 128H512M0 256H512M0 384H512\"/></g>";
  return Artwork(body, lines);
}

// Exactly as many colours as the library rules ask for at least.
const std::vector<std::string> THREE = {"#e76f51", "#2a9d8f", "#e9c46a"};

TEST(ArtworkChecker, LibraryRulesPassASoundPicture) {
  artwork::ArtworkStats stats;
  const auto problems = artwork::CheckArtwork(Grid(THREE), "grid", artwork::CheckRules::Library, &stats);
  // The message is evaluated only on failure, when there is a first problem to print.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(stats.regions, 16);
  EXPECT_EQ(stats.colours, 3);
  // Half a square is 64 units, and the line along its border takes about one of them.
  EXPECT_NEAR(stats.smallestRadius, 63, 1);
  EXPECT_EQ(stats.uncovered, 0);
  EXPECT_GE(stats.outlineCoverage, 0.99);
  // A figure on paper: the middle of a ring shows the paper on purpose.
  const std::string ring =
      "<path fill-rule=\"evenodd\" fill=\"#2a9d8f\" d=\"M100 100H400V400H100ZM200 200H300V300H200Z\"/>";
  // The returned problems are ignored, since one region is too few for the library; only the
  // measured cover matters here.
  artwork::CheckArtwork(Artwork(ring + MARKER, "<g/>"), "ring", artwork::CheckRules::Library, &stats);
  EXPECT_EQ(stats.uncovered, 0);
}

// Each fault of the library's pictures, seen by the library rules and only by them: the game
// still opens such an artwork.
TEST(ArtworkChecker, LibraryRulesCatchEachFault) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  };
  // The halves end at x = 249.5 and start again at 250.5, leaving a slit one unit wide. The frame
  // from 90 to 410 closes it off at both ends, and unlike the wide middle of the ring above it
  // counts as uncovered.
  const std::string halves =
      "<rect x=\"100\" y=\"100\" width=\"149.5\" height=\"300\" fill=\"#2a9d8f\"/>" + MARKER +
      "<rect x=\"250.5\" y=\"100\" width=\"149.5\" height=\"300\" fill=\"#e76f51\"/>"
      "<path fill=\"#f0f\" d=\"M300 190H320V210H300Z\"/>"
      "<path fill-rule=\"evenodd\" fill=\"#e9c46a\" d=\"M90 90H410V410H90ZM100 100H400V400H100Z\"/>";
  const Case cases[] = {
      {"a square left out of a full picture", Grid({"#e76f51", "#2a9d8f", "#e9c46a", "#264653", ""}),
       "covered by no region"},
      {"a slit between two halves of a figure", Artwork(halves, "<g/>"), "covered by no region"},
      {"no line art", Grid(THREE, ""), "of the region borders"},
      {"light line art", Grid(THREE, "#88ccee"), "not dark"},
      {"two greens alike", Grid({"#e76f51", "#2a9d8f", "#e9c46a", "#2b9e92"}), "too close"},
      {"two colours", Grid({"#e76f51", "#2a9d8f"}), "fewer than the 3"},
      {"one region", Artwork(REGION + MARKER, "<g/>"), "fewer than the 12"},
  };
  for (const Case& c : cases) {
    const auto problems = artwork::CheckArtwork(c.text, "x", artwork::CheckRules::Library);
    bool found = false;
    for (const auto& p : problems) found |= p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.problem << "\", got " << problems.size() << " problems"
                       << (problems.empty() ? "" : ", first: " + problems.front());
    // Without a rules argument the check applies the conventions alone, and any problem it reports
    // there fails the test.
    for (const auto& p : artwork::CheckArtwork(c.text, "x")) ADD_FAILURE() << c.what << ": the conventions say " << p;
  }
}

// Tiers by regions to colour, one harder when the smallest region needs a close zoom.
TEST(ArtworkTier, ByRegionsAndSmallestRegion) {
  struct Case {
    int regions;
    double radius;
    const char* tier;
  };
  // The rows sit on both sides of the limits: 99 regions are easy and 100 medium, 299 medium and
  // 300 hard. A radius of 2 lifts 40 regions from easy to medium, while a radius of exactly 3
  // leaves 299 at medium.
  for (const Case& c :
       {Case{12, 10, "easy"}, Case{99, 10, "easy"}, Case{100, 10, "medium"}, Case{40, 2, "medium"},
        Case{299, 3, "medium"}, Case{300, 8, "hard"}, Case{799, 2.9, "expert"}, Case{2000, 0.8, "expert"}})
    EXPECT_EQ(artwork::TierName(artwork::TierOf(c.regions, c.radius)), c.tier)
        << c.regions << " regions, radius " << c.radius;
}

}  // namespace
