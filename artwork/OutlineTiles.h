#pragma once
// The outline measure of ArtworkCoverage taken tile by tile: each tile's sweep meets only the
// edges near it, and the tiles run on worker threads.
#include <polyclipping/clipper.hpp>

#include <vector>

#include "artwork/ArtworkCoverage.h"

namespace artwork {

/// OutlineCoverage summed over tiles of the canvas. It can differ from the measure over the whole
/// drawing by a few parts in ten thousand: where rings of the line art touch at a point, Clipper
/// may join them differently in a tile than in the whole, and their outline differs there.
/// With a `floor` above 0 the tiles stop once the figure is sure to be below it; a figure below
/// the floor is then only known to be below it.
double TiledOutlineCoverage(const std::vector<const ClipperLib::Paths*>& regions,
                            const std::vector<const ClipperLib::Paths*>& lineArt, double floor = 0);

}  // namespace artwork
