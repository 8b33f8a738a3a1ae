// The generated part of the built-in library: which seeds of which generator, in which folder.
#include <cstdio>

#include "content/Generators.h"

namespace content {

std::vector<GeneratedArtwork> GenerateLibrary() {
  struct Kind {
    const char* prefix;
    const char* category;
    std::string (*generate)(uint64_t);
    int count;
    double lineWidth;
  };
  const Kind kinds[] = {
      {"mandala", "Mandalas", GenerateMandala, 12, 1.4}, {"glass", "Stained Glass", GenerateStainedGlass, 12, 2.6},
      {"tiling", "Patterns", GenerateTiling, 12, 1.4},   {"landscape", "Landscapes", GenerateLandscape, 10, 1.4},
      {"penrose", "Patterns", GeneratePenrose, 9, 1.2},  {"easy_mandala", "Mandalas", GenerateEasyMandala, 12, 1.8},
      {"bouquet", "Flowers", GenerateBouquet, 12, 1.4},  {"star", "Patterns", GenerateStarPattern, 9, 1.3},
      {"scene", "Landscapes", GenerateScene, 15, 1.3},
  };
  std::vector<GeneratedArtwork> artworks;
  for (const Kind& kind : kinds) {
    for (int i = 0; i < kind.count; ++i) {
      char id[64];
      std::snprintf(id, sizeof id, "%s_%02d", kind.prefix, i + 1);
      artworks.push_back({id, kind.category, kind.generate(static_cast<uint64_t>(i + 1)), kind.lineWidth});
    }
  }
  return artworks;
}

}  // namespace content
