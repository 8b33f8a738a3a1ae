// Label nudges through the grid match the pairwise search they replace, label for label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "ColoringFixture.h"
#include "engine/LabelNudges.h"
#include "engine/SVGManager.h"

using platform::Vec2;

namespace {

// The pairwise search the grid replaced, kept as the reference.
std::vector<Vec2> PairwiseNudges(const std::vector<SVGNumber>& numbers) {
  // Every distance is taken between the original centres, so one label's nudge never affects
  // another's.
  std::vector<Vec2> out;
  for (const SVGNumber& n : numbers) {
    Vec2 offset{0, 0};
    for (const SVGNumber& other : numbers) {
      const float d = glm::distance(n.coords, other.coords);
      // A zero distance skips the label itself and others at its exact centre, which give no
      // direction to move in. The reach comes from the pushed label's own width: 10 gives 0.08. A
      // NaN distance fails the second test, so it pushes nothing.
      if (d != 0 && d < n.size.x * 0.008f) {
        // The label moves away by a quarter of the gap. For centres at 0 and 0.05 the offsets are
        // -0.0125 and +0.0125. The break makes list order decide, not nearness.
        offset = (n.coords - other.coords) / 4.0f;
        break;
      }
    }
    // Unmoved labels get a zero offset, so the result keeps one entry per label, in the same
    // order.
    out.push_back(offset);
  }
  return out;
}

SVGNumber Label(float x, float y, float width) {
  SVGNumber n;
  n.coords = {x, y};
  n.size = {width, width};
  return n;
}

// The size check must stop the helper first, as the loop indexes both lists. Comparing bytes also
// tells -0 from 0, which == would not.
void ExpectSameAsPairwise(const std::vector<SVGNumber>& numbers, const char* what) {
  const std::vector<Vec2> want = PairwiseNudges(numbers), got = LabelNudges(numbers);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    // Bitwise equal, NaN included: the labels land exactly where they did.
    EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(Vec2)), 0)
        << what << ": label " << i << " got (" << got[i].x << ", " << got[i].y << ") want (" << want[i].x << ", "
        << want[i].y << ")";
  }
}

}  // namespace

TEST(LabelNudges, SmallCasesMatchThePairwiseSearch) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  struct Case {
    const char* what;
    std::vector<SVGNumber> numbers;
  };
  // In the list order case, label 0 is pushed by the one at 0.06, giving -0.015, although the one
  // at -0.01 is nearer. Width 1000 reaches 8 units, so 7.9 falls inside and 8.1 outside.
  const std::vector<Case> cases = {
      {"none", {}},
      {"close pair", {Label(0, 0, 10), Label(0.05f, 0, 10)}},
      {"same centre stays", {Label(1, 1, 10), Label(1, 1, 10)}},
      {"first pusher in list order wins", {Label(0, 0, 10), Label(0.06f, 0, 10), Label(-0.01f, 0, 10)}},
      {"reach is the pushed label's own", {Label(0, 0, 1), Label(0.05f, 0, 10)}},
      {"pair across cell borders and the origin",
       {Label(-0.04f, -0.04f, 10), Label(0.039f, 0.039f, 10), Label(0.0799f, 0, 10), Label(-0.0001f, 0, 10)}},
      {"one wide label among narrow ones", {Label(0, 0, 1000), Label(7.9f, 0, 1), Label(8.1f, 0, 1)}},
      {"zero and negative widths push nothing", {Label(0, 0, 0), Label(0.001f, 0, -5), Label(0.002f, 0, 10)}},
      {"far apart beyond integer cells", {Label(-3e38f, 0, 1), Label(3e38f, 0, 1), Label(3e38f, 0.001f, 1)}},
      {"infinite width", {Label(0, 0, inf), Label(1e6f, 0, 1), Label(1e6f, 0.001f, 1)}},
      {"not-finite centres and width", {Label(nan, 0, 10), Label(inf, 0, 10), Label(0, 0, nan), Label(0.01f, 0, 10)}},
  };
  for (const Case& c : cases) ExpectSameAsPairwise(c.numbers, c.what);
}

TEST(LabelNudges, TwoThousandLabelsInClustersMatchThePairwiseSearch) {
  // Regions of all sizes over a 512-unit artwork; a third sit near another label's centre.
  std::mt19937 rng(18);
  // The near offsets are scaled by 0.1 below, to at most 0.03 on each axis, while widths of 0.7 to
  // 60 reach from 0.0056 to 0.48. Clustered labels therefore fall on both sides of the limit.
  std::uniform_real_distribution<float> pos(-2.56f, 2.56f), width(0.7f, 60.0f), near(-0.3f, 0.3f);
  std::vector<SVGNumber> numbers;
  while (numbers.size() < 2000) {
    if (!numbers.empty() && rng() % 3 == 0) {
      // This has to be a copy: push_back may reallocate the vector, and base is used again after
      // the first one.
      const SVGNumber base = numbers[rng() % numbers.size()];
      numbers.push_back(Label(base.coords.x + near(rng) * 0.1f, base.coords.y + near(rng) * 0.1f, width(rng)));
      if (rng() % 5 == 0) numbers.push_back(base);  // two labels for one centre
    } else {
      numbers.push_back(Label(pos(rng), pos(rng), width(rng)));
    }
  }
  ExpectSameAsPairwise(numbers, "2000 synthetic");
  const std::vector<Vec2> got = LabelNudges(numbers);
  // Without this count the comparison could pass on labels that never move, with both sides all
  // zeros.
  EXPECT_GT(std::count_if(got.begin(), got.end(), [](Vec2 v) { return v != Vec2(0, 0); }), 100)
      << "the fixture must hold many close pairs";
}

using coloring_test::ColoringTest;

// Labels as the import places them in library artworks with many small regions.
TEST_F(ColoringTest, LibraryArtworkLabelsMatchThePairwiseSearch) {
  // An empty variable counts as unset, and the resources folder of the test build is used instead.
  const char* dir = std::getenv("HUEFILL_LIBRARY_DIR");
  const std::filesystem::path artworks = (dir && *dir ? std::filesystem::path(dir)
                                                      : std::filesystem::path(HF_TEST_BINARY_DIR) / "resources") /
                                         "Artworks";
  // Our generated pictures: the library keeps them whichever packs it takes.
  for (const char* file : {"Mandalas/mandala_10.svg", "Stained Glass/glass_01.svg", "Landscapes/landscape_01.svg"}) {
    std::ifstream in(artworks / file);
    ASSERT_TRUE(in) << "the artwork library has no " << file << " under " << artworks;
    std::stringstream text;
    text << in.rdbuf();
    Open(text.str(), std::filesystem::path(file).stem().string());
    ExpectSameAsPairwise(manager->numbers, file);
    // Two empty lists would match as well, so each artwork must really yield labels.
    EXPECT_FALSE(manager->numbers.empty()) << file;
  }
}
