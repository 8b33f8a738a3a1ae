#pragma once
// Splits a colour map into regions (connected runs of one colour) and merges them until
// every region can be tapped and there are no more than asked for: the smallest and the
// thinnest go first, each into the neighbour it shares most border with in the nearest colour.
#include <opencv2/core.hpp>

#include <functional>
#include <vector>

namespace imagetrace {

struct RegionMap {
  cv::Mat labels;           ///< CV_32S, the region of each pixel, 0..colour.size()-1
  std::vector<int> colour;  ///< palette index of each region
};

struct MergeSettings {
  int targetRegions = 400;  ///< merge down to at most this many (a picture with fewer keeps them)
  float minRadius = 4;      ///< every region holds a disc of this radius, pixels
  /// and covers at least this many pixels: a blob where outlines meet is no region to colour
  float minArea = 150;
};

/// `index` (CV_8U) holds a palette index per pixel, `lab` the palette. Regions come out in
/// raster order of their first pixel. `keepGoing` is asked now and then; when it says no the
/// result is empty.
RegionMap MergeRegions(const cv::Mat& index, const std::vector<cv::Vec3f>& lab, const MergeSettings& settings,
                       const std::function<bool()>& keepGoing);

}  // namespace imagetrace
