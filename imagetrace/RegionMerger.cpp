#include "imagetrace/RegionMerger.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <queue>
#include <unordered_map>

#include "imagetrace/ColourReduction.h"

namespace imagetrace {
namespace {

// How often the merge loop asks whether to go on.
constexpr int CANCEL_CHECK_EVERY = 4096;
// Re-measuring after a merge round finds the few regions a smoothed border still left thin.
constexpr int MAX_ROUNDS = 4;

struct Region {
  int area = 0;
  float radius = 0;
  int colour = 0;
  bool alive = true;
  std::unordered_map<int, int> border;  ///< neighbour -> shared border length, pixel edges
};

// Each colour keeps only what discs of `radius` inside it cover; the thin rest (outlines,
// antialiased seams, necks) goes to the nearest colour that kept its pixels. Every part left
// then holds such a disc, and a drawing's black outlines become borders. A colour that is
// mostly thin is line work or seams as a whole: its few thick spots (where outlines cross)
// go too.
cv::Mat WithoutThinParts(const cv::Mat& index, int colours, float radius) {
  const int r = std::max(1, int(radius));
  const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * r + 1, 2 * r + 1));
  cv::Mat thin(index.size(), CV_8U, cv::Scalar(0));
  for (int k = 0; k < colours; ++k) {
    const cv::Mat mask = index == k;
    if (cv::countNonZero(mask) == 0) continue;
    cv::Mat opened;
    cv::morphologyEx(mask, opened, cv::MORPH_OPEN, disc, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    const cv::Mat lost = mask & ~opened;
    thin.setTo(255, cv::countNonZero(lost) * 2 > cv::countNonZero(mask) ? mask : lost);
  }
  const int kept = index.rows * index.cols - cv::countNonZero(thin);
  if (kept == 0 || kept == index.rows * index.cols) return index;
  cv::Mat distance, nearest;
  cv::distanceTransform(thin, distance, nearest, cv::DIST_L2, cv::DIST_MASK_5, cv::DIST_LABEL_PIXEL);
  std::vector<uint8_t> colourOf(size_t(kept) + 1, 0);
  for (int y = 0; y < index.rows; ++y)
    for (int x = 0; x < index.cols; ++x)
      if (!thin.at<uint8_t>(y, x)) {
        const int label = nearest.at<int>(y, x);
        if (label >= 0 && size_t(label) < colourOf.size()) colourOf[size_t(label)] = index.at<uint8_t>(y, x);
      }
  cv::Mat out = index.clone();
  for (int y = 0; y < index.rows; ++y)
    for (int x = 0; x < index.cols; ++x)
      if (thin.at<uint8_t>(y, x)) {
        const int label = nearest.at<int>(y, x);
        if (label >= 0 && size_t(label) < colourOf.size()) out.at<uint8_t>(y, x) = colourOf[size_t(label)];
      }
  return out;
}

// The connected runs of each colour, as one label map.
RegionMap Components(const cv::Mat& index, int colours) {
  RegionMap map;
  map.labels = cv::Mat(index.size(), CV_32S, cv::Scalar(0));
  for (int k = 0; k < colours; ++k) {
    const cv::Mat mask = index == k;
    cv::Mat parts;
    const int n = cv::connectedComponents(mask, parts, 4, CV_32S);
    if (n <= 1) continue;
    const int base = int(map.colour.size());
    cv::add(parts, cv::Scalar(base - 1), map.labels, mask);
    map.colour.insert(map.colour.end(), size_t(n - 1), k);
  }
  return map;
}

// The radius of the largest disc inside each region, pixels: the distance from its deepest
// pixel to a pixel of another region or to the picture's edge.
std::vector<float> Radii(const cv::Mat& labels, size_t count) {
  cv::Mat inside(labels.size(), CV_8U, cv::Scalar(255));
  const int w = labels.cols, h = labels.rows;
  for (int y = 0; y < h; ++y) {
    const int* row = labels.ptr<int>(y);
    const int* below = y + 1 < h ? labels.ptr<int>(y + 1) : nullptr;
    uint8_t* in = inside.ptr<uint8_t>(y);
    for (int x = 0; x < w; ++x) {
      if (y == 0 || x == 0 || y == h - 1 || x == w - 1) in[x] = 0;
      if (x + 1 < w && row[x] != row[x + 1]) in[x] = 0, in[x + 1] = 0;
      if (below && row[x] != below[x]) in[x] = 0, inside.ptr<uint8_t>(y + 1)[x] = 0;
    }
  }
  cv::Mat distance;
  cv::distanceTransform(inside, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
  std::vector<float> radius(count, 0);
  for (int y = 0; y < h; ++y) {
    const int* row = labels.ptr<int>(y);
    const float* d = distance.ptr<float>(y);
    for (int x = 0; x < w; ++x) radius[size_t(row[x])] = std::max(radius[size_t(row[x])], d[x] + 0.5f);
  }
  return radius;
}

std::vector<Region> Measure(const RegionMap& map) {
  std::vector<Region> regions(map.colour.size());
  const std::vector<float> radius = Radii(map.labels, regions.size());
  for (size_t i = 0; i < regions.size(); ++i) regions[i].colour = map.colour[i], regions[i].radius = radius[i];
  const int w = map.labels.cols, h = map.labels.rows;
  for (int y = 0; y < h; ++y) {
    const int* row = map.labels.ptr<int>(y);
    const int* below = y + 1 < h ? map.labels.ptr<int>(y + 1) : nullptr;
    for (int x = 0; x < w; ++x) {
      const int a = row[x];
      ++regions[size_t(a)].area;
      if (x + 1 < w && row[x + 1] != a)
        ++regions[size_t(a)].border[row[x + 1]], ++regions[size_t(row[x + 1])].border[a];
      if (below && below[x] != a) ++regions[size_t(a)].border[below[x]], ++regions[size_t(below[x])].border[a];
    }
  }
  return regions;
}

class Merger {
 public:
  Merger(std::vector<Region>& all, const std::vector<cv::Vec3f>& palette, const MergeSettings& limits)
      : regions(all), lab(palette), settings(limits), parent(all.size()), alive(int(all.size())) {
    for (size_t i = 0; i < regions.size(); ++i) parent[i] = int(i), Push(int(i));
  }

  /// False when cancelled.
  bool Run(const std::function<bool()>& keepGoing) {
    int steps = 0;
    while (!queue.empty()) {
      const Entry e = queue.top();
      queue.pop();
      Region& r = regions[size_t(e.id)];
      if (!r.alive || r.area != e.area || Fails(r) != e.fails) continue;  // stale
      if (!e.fails && alive <= settings.targetRegions) break;
      const int into = BestNeighbour(e.id);
      if (into < 0) continue;
      Absorb(into, e.id);
      if (++steps % CANCEL_CHECK_EVERY == 0 && keepGoing && !keepGoing()) return false;
    }
    return true;
  }

  int Find(int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
  }

 private:
  struct Entry {
    bool fails;
    int area, id;
    // Failing regions first, then the smallest; ids break ties so the order is fixed.
    bool operator<(const Entry& o) const {
      if (fails != o.fails) return !fails;
      if (area != o.area) return area > o.area;
      return id > o.id;
    }
  };

  bool Fails(const Region& r) const { return r.radius < settings.minRadius || r.area < settings.minArea; }
  void Push(int id) { queue.push({Fails(regions[size_t(id)]), regions[size_t(id)].area, id}); }

  int BestNeighbour(int id) const {
    const Region& r = regions[size_t(id)];
    int best = -1;
    double bestScore = -1;
    for (const auto& [n, shared] : r.border) {
      const double e = 5.0 + DeltaE(lab[size_t(r.colour)], lab[size_t(regions[size_t(n)].colour)]);
      const double score = shared / (e * e);
      if (score > bestScore || (score == bestScore && n < best)) bestScore = score, best = n;
    }
    return best;
  }

  // `from` joins `into`; so do the neighbours of `from` in the colour of `into`, which would
  // otherwise meet it along a border between two equal colours.
  void Absorb(int into, int from) {
    Join(into, from);
    for (bool again = true; again;) {
      again = false;
      std::vector<int> same;
      for (const auto& [n, shared] : regions[size_t(into)].border)
        if (regions[size_t(n)].colour == regions[size_t(into)].colour) same.push_back(n);
      std::sort(same.begin(), same.end());
      for (int n : same) Join(into, n), again = true;
    }
    Push(into);
  }

  void Join(int into, int x) {
    Region& a = regions[size_t(into)];
    Region& b = regions[size_t(x)];
    a.area += b.area;
    a.radius = std::max(a.radius, b.radius);  // the union holds both discs
    for (const auto& [n, shared] : b.border) {
      auto& other = regions[size_t(n)].border;
      other.erase(x);
      if (n == into) continue;
      a.border[n] += shared;
      other[into] += shared;
    }
    a.border.erase(x);
    b.border.clear();
    b.alive = false;
    parent[size_t(x)] = into;
    --alive;
  }

  std::vector<Region>& regions;
  const std::vector<cv::Vec3f>& lab;
  const MergeSettings& settings;
  std::vector<int> parent;
  int alive;
  std::priority_queue<Entry> queue;
};

// The merged map, regions renumbered in raster order of their first pixel.
RegionMap Relabel(const RegionMap& map, const std::vector<Region>& regions, Merger& merger) {
  RegionMap out;
  out.labels = cv::Mat(map.labels.size(), CV_32S);
  std::vector<int> compact(regions.size(), -1);
  for (int y = 0; y < map.labels.rows; ++y) {
    const int* in = map.labels.ptr<int>(y);
    int* o = out.labels.ptr<int>(y);
    for (int x = 0; x < map.labels.cols; ++x) {
      const int root = merger.Find(in[x]);
      int& c = compact[size_t(root)];
      if (c < 0) c = int(out.colour.size()), out.colour.push_back(regions[size_t(root)].colour);
      o[x] = c;
    }
  }
  return out;
}

}  // namespace

RegionMap MergeRegions(const cv::Mat& index, const std::vector<cv::Vec3f>& lab, const MergeSettings& settings,
                       const std::function<bool()>& keepGoing) {
  RegionMap map = Components(WithoutThinParts(index, int(lab.size()), settings.minRadius), int(lab.size()));
  for (int round = 0; round < MAX_ROUNDS; ++round) {
    std::vector<Region> regions = Measure(map);
    const bool done = std::none_of(regions.begin(), regions.end(),
                                   [&](const Region& r) {
                                     return (r.radius < settings.minRadius || r.area < settings.minArea) &&
                                            !r.border.empty();
                                   }) &&
                      int(regions.size()) <= settings.targetRegions;
    if (done && round > 0) break;
    Merger merger(regions, lab, settings);
    if (!merger.Run(keepGoing)) return {};
    map = Relabel(map, regions, merger);
    if (done) break;
  }
  return map;
}

}  // namespace imagetrace
