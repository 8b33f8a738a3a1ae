// The generated part of the built-in library: which seeds of which generator, in which folder.
#include <cstdio>

#include "content/Drawing.h"
#include "content/Generators.h"

namespace content {

// Seeds count from 1 and double as the number in the id, so seed 1 of the first row becomes
// "mandala_01". Changing a prefix or the meaning of a seed therefore changes which drawing an id
// stands for.
std::vector<GeneratedArtwork> GenerateLibrary() {
  struct Kind {
    const char* prefix;
    const char* category;
    std::string (*generate)(uint64_t);
    int count;
    double lineWidth;
    int specials = 0;  ///< seeds after the plain ones, drawn shaded as special artworks
  };
  const Kind kinds[] = {
      {"mandala", "Mandalas", GenerateMandala, 28, 1.4, 2},
      {"glass", "Stained Glass", GenerateStainedGlass, 24, 2.6, 2},
      {"tiling", "Patterns", GenerateTiling, 27, 1.4},
      {"landscape", "Landscapes", GenerateLandscape, 16, 1.4},
      {"penrose", "Patterns", GeneratePenrose, 18, 1.2},
      {"easy_mandala", "Mandalas", GenerateEasyMandala, 36, 1.8},
      {"bouquet", "Flowers", GenerateBouquet, 36, 1.4, 2},
      {"star", "Patterns", GenerateStarPattern, 24, 1.3},
      {"scene", "Landscapes", GenerateScene, 45, 1.3, 2},
      {"knot", "Celtic Knots", GenerateCelticKnot, 72, 1.2, 2},
  };
  std::vector<GeneratedArtwork> artworks;
  for (const Kind& kind : kinds) {
    for (int i = 0; i < kind.count; ++i) {
      char id[64];
      std::snprintf(id, sizeof id, "%s_%02d", kind.prefix, i + 1);
      artworks.push_back({id, kind.category, kind.generate(static_cast<uint64_t>(i + 1)), kind.lineWidth});
    }
    // Specials go on where the plain seeds stop, so they are not second copies of plain drawings:
    // with 28 plain mandalas they are "mandala_29_special" and "mandala_30_special". Raising a
    // count shifts the ids and seeds of that kind's specials.
    for (int i = kind.count; i < kind.count + kind.specials; ++i) {
      char id[64];
      std::snprintf(id, sizeof id, "%s_%02d_special", kind.prefix, i + 1);
      // The id must end in "_special", because Build cuts those eight characters off to name the
      // original.
      artworks.push_back(
          {id, kind.category, Drawing::Shaded(kind.generate(static_cast<uint64_t>(i + 1))), kind.lineWidth, true});
    }
  }
  return artworks;
}

}  // namespace content
