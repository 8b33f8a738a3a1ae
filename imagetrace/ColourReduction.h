#pragma once
// Chooses a few colours for a picture, perceptually: k-means in CIELAB on the smoothed
// picture, near-identical colours joined, then every pixel given its nearest colour and the
// colour map smoothed so that borders run clean.
#include <opencv2/core.hpp>

#include <vector>

namespace imagetrace {

struct ReducedColours {
  cv::Mat index;               ///< CV_8U, one palette index per pixel
  std::vector<cv::Vec3f> lab;  ///< palette in CIELAB (L 0..100)
  std::vector<cv::Vec3b> rgb;  ///< the same colours in 8-bit sRGB (red, green, blue)
};

struct ReductionSettings {
  int colours = 16;      ///< at most this many
  int smoothing = 1;     ///< passes of the edge-keeping filter before the colours are chosen
  int mapSmoothing = 2;  ///< radius, pixels, of the majority vote that cleans the colour map
};

/// `bgr` is an 8-bit, 3-channel picture. Deterministic: k-means is seeded and sampled on a
/// fixed grid.
ReducedColours ReduceColours(const cv::Mat& bgr, const ReductionSettings& settings);

/// CIE76 distance between two CIELAB colours.
float DeltaE(const cv::Vec3f& a, const cv::Vec3f& b);

}  // namespace imagetrace
