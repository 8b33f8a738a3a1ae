#pragma once
// Turns a region map into outlines that neighbours share exactly. Every border between two
// regions (or a region and the picture's edge) is traced once along the pixel edges, from one
// meeting point of three or more regions to the next; it is smoothed, simplified and fitted
// with curves once, and each of the two regions uses that same curve, one of them backwards.
// So the outlines leave no gap and no overlap: a planar partition.
#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace imagetrace {

struct TraceSettings {
  int smoothing = 3;       ///< passes of neighbour averaging over each border's pixel corners
  double tolerance = 0.8;  ///< largest distance, pixels, a simplified border strays from the smoothed one
};

/// SVG path data (even-odd fill) of every region of `labels` (CV_32S, 0..regions-1), in
/// pixel coordinates of the map; an empty text for a region that has no pixel.
std::vector<std::string> TraceBorders(const cv::Mat& labels, int regions, const TraceSettings& settings);

}  // namespace imagetrace
