// Our generators' pictures cover the whole canvas once compiled: neighbouring bands and tiles
// share their borders, so no sliver of canvas is left that can never be coloured.
#include <gtest/gtest.h>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"
#include "content/Generators.h"

namespace {

TEST(GeneratedArtworks, CoverTheWholeCanvas) {
  struct Case {
    const char* what;
    std::string (*generate)(uint64_t);
    uint64_t seed;
  };
  // Tilings 10 (a kaleidoscope) and 12 (tumbling blocks) once lost the small pieces of their edge rows.
  const Case cases[] = {{"landscape", content::GenerateLandscape, 1},
                        {"landscape", content::GenerateLandscape, 2},
                        {"landscape", content::GenerateLandscape, 7},
                        {"tiling", content::GenerateTiling, 10},
                        {"tiling", content::GenerateTiling, 12}};
  for (const Case& c : cases) {
    artwork::CompileOptions options;
    options.id = "generated";
    const auto result = artwork::CompileArtwork(c.generate(c.seed), options);
    ASSERT_TRUE(result.Ok()) << c.what << " " << c.seed << ": " << result.error;
    artwork::ArtworkStats stats;
    artwork::CheckArtwork(result.svg, "generated", artwork::CheckRules::Library, &stats);
    EXPECT_LE(stats.uncovered, artwork::MAX_UNCOVERED_CANVAS) << c.what << " " << c.seed;
  }
}

}  // namespace
