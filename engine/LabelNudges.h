#pragma once
// How far each number label moves away from a label that nearly covers it.
#include <vector>

#include "engine/SVGNumber.h"

/// For each label, a quarter of the step away from the first label (in list order) whose
/// centre lies closer than 0.008 of the label's box width, but not on the same centre;
/// zero when there is none. Close labels are found through a grid over the centres, so
/// the cost grows with the number of labels, not with its square.
std::vector<platform::Vec2> LabelNudges(const std::vector<SVGNumber>& numbers);

/// The same nudges by comparing every pair of labels (what the grid is measured against).
std::vector<platform::Vec2> LabelNudgesPairwise(const std::vector<SVGNumber>& numbers);
