#pragma once
// Hand-picked colour schemes for the generated artworks. Every scheme keeps clear of black,
// white and magenta, which an artwork reserves for lines, unpainted paper and label markers.
#include <string>
#include <vector>

namespace content {

struct Scheme {
  std::string name;
  std::vector<std::string> colors;  ///< "#RRGGBB", ordered light to dark within each hue family
};

/// Every scheme, in a fixed order (generators pick by index from their seed).
const std::vector<Scheme>& Schemes();
/// The scheme named `name`; the first scheme when there is none.
const Scheme& SchemeNamed(const std::string& name);

/// `hex` ("#RRGGBB") mixed towards white (t > 0) or black (t < 0) by |t| in 0..1.
std::string Shade(const std::string& hex, double t);
/// Linear mix of two "#RRGGBB" colours.
std::string Mix(const std::string& a, const std::string& b, double t);

}  // namespace content
