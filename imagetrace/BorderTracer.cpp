#include "imagetrace/BorderTracer.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace imagetrace {
namespace {

constexpr int OUTSIDE = -1;
// A border turning by more than 50 degrees at a point keeps a corner there.
constexpr float CORNER_COSINE = 0.64f;

struct Segment {
  cv::Point2f c1, c2, end;
};

// One border: from `start` through its segments, with `left` on its left (y pointing down).
struct Chain {
  cv::Point2f start;
  std::vector<Segment> segments;
  int left = OUTSIDE, right = OUTSIDE;
  int first = 0, last = 0;  ///< lattice vertices it starts and ends at
  bool closed = false;
};

enum Direction { EAST, SOUTH, WEST, NORTH };

class Lattice {
 public:
  explicit Lattice(const cv::Mat& map)
      : labels(map),
        w(map.cols),
        h(map.rows),
        horizontal(size_t(w) * size_t(h + 1), 0),
        vertical(size_t(w + 1) * size_t(h), 0) {
    for (int y = 0; y <= h; ++y)
      for (int x = 0; x < w; ++x) horizontal[size_t(y) * size_t(w) + size_t(x)] = Label(x, y - 1) != Label(x, y);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x <= w; ++x) vertical[size_t(y) * size_t(w + 1) + size_t(x)] = Label(x - 1, y) != Label(x, y);
  }

  int Label(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? OUTSIDE : labels.at<int>(y, x); }
  int Vertex(int x, int y) const { return y * (w + 1) + x; }
  cv::Point At(int vertex) const { return {vertex % (w + 1), vertex / (w + 1)}; }

  // The edge leaving (x, y) towards `d`: its slot in the edge arrays (1 = border, 2 = traced)
  // or nullptr where there is none.
  uint8_t* Edge(int x, int y, Direction d) {
    switch (d) {
      case EAST:
        return x < w ? &horizontal[size_t(y) * size_t(w) + size_t(x)] : nullptr;
      case WEST:
        return x > 0 ? &horizontal[size_t(y) * size_t(w) + size_t(x - 1)] : nullptr;
      case SOUTH:
        return y < h ? &vertical[size_t(y) * size_t(w + 1) + size_t(x)] : nullptr;
      case NORTH:
        return y > 0 ? &vertical[size_t(y - 1) * size_t(w + 1) + size_t(x)] : nullptr;
    }
    return nullptr;
  }
  bool IsBorder(int x, int y, Direction d) {
    const uint8_t* e = Edge(x, y, d);
    return e && *e;
  }

  // Where three or more regions meet, where two touch only at a corner, and the picture's
  // corners: the points every border that passes them must keep.
  bool IsJunction(int x, int y) {
    if ((x == 0 || x == w) && (y == 0 || y == h)) return true;
    int degree = 0;
    for (Direction d : {EAST, SOUTH, WEST, NORTH}) degree += IsBorder(x, y, d);
    return degree >= 3;
  }

  // Labels on the left and right of the edge leaving (x, y) towards `d`.
  std::pair<int, int> Sides(int x, int y, Direction d) const {
    switch (d) {
      case EAST:
        return {Label(x, y - 1), Label(x, y)};
      case SOUTH:
        return {Label(x, y), Label(x - 1, y)};
      case WEST:
        return {Label(x - 1, y), Label(x - 1, y - 1)};
      case NORTH:
        return {Label(x - 1, y - 1), Label(x, y - 1)};
    }
    return {OUTSIDE, OUTSIDE};
  }

  // Follows untraced border edges from (x, y), first towards `d`, until a junction or back to
  // the start. The corners passed, start included.
  std::vector<cv::Point> Walk(int x, int y, Direction d, std::pair<int, int>& sides) {
    sides = Sides(x, y, d);
    std::vector<cv::Point> corners{{x, y}};
    const cv::Point start(x, y);
    for (;;) {
      *Edge(x, y, d) = 2;
      static constexpr int DX[4] = {1, 0, -1, 0}, DY[4] = {0, 1, 0, -1};
      x += DX[d], y += DY[d];
      corners.emplace_back(x, y);
      if (cv::Point(x, y) == start || IsJunction(x, y)) return corners;
      bool found = false;
      for (Direction next : {EAST, SOUTH, WEST, NORTH}) {
        const uint8_t* e = Edge(x, y, next);
        if (e && *e == 1) {
          d = next, found = true;
          break;
        }
      }
      if (!found) return corners;
    }
  }

  const cv::Mat& labels;
  const int w, h;

 private:
  std::vector<uint8_t> horizontal, vertical;
};

std::vector<cv::Point2f> Smooth(const std::vector<cv::Point>& corners, bool closed, int passes) {
  std::vector<cv::Point2f> p(corners.begin(), corners.end());
  const size_t n = p.size();
  if (n < 3) return p;
  std::vector<cv::Point2f> next(n);
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      if (!closed && (i == 0 || i + 1 == n)) {
        next[i] = p[i];
        continue;
      }
      const cv::Point2f& a = p[(i + n - 1) % n];
      const cv::Point2f& b = p[(i + 1) % n];
      next[i] = 0.25f * a + 0.5f * p[i] + 0.25f * b;
    }
    std::swap(p, next);
  }
  return p;
}

// Curves through the simplified points that turn smoothly where the border bends gently and
// keep a corner where it turns sharply. A point's control points lie a third of its shorter
// segment away, so a long straight side next to a short one stays straight and nothing
// overshoots into a loop.
std::vector<Segment> Curves(const std::vector<cv::Point2f>& q, bool closed) {
  const size_t n = q.size();
  std::vector<Segment> segments;
  if (n < 2) return segments;
  auto unit = [](cv::Point2f v) {
    const float length = std::hypot(v.x, v.y);
    return length > 0 ? v / length : cv::Point2f(0, 0);
  };
  // The direction of the curve through point i; zero at a corner and at an open end.
  auto direction = [&](size_t i) -> cv::Point2f {
    if (!closed && (i == 0 || i + 1 == n)) return {0, 0};
    const cv::Point2f in = unit(q[i] - q[(i + n - 1) % n]), out = unit(q[(i + 1) % n] - q[i]);
    if (in.dot(out) < CORNER_COSINE) return {0, 0};
    return unit(in + out);
  };
  auto length = [&](size_t from) {  // of the segment from point `from` to the next
    const cv::Point2f d = q[(from + 1) % n] - q[from];
    return std::hypot(d.x, d.y);
  };
  auto reach = [&](size_t i) {
    const bool first = !closed && i == 0, last = !closed && i + 1 == n;
    if (first || last) return 0.0f;
    return std::min(length((i + n - 1) % n), length(i)) / 3;
  };
  const size_t count = closed ? n : n - 1;
  for (size_t i = 0; i < count; ++i) {
    const size_t j = (i + 1) % n;
    segments.push_back({q[i] + direction(i) * reach(i), q[j] - direction(j) * reach(j), q[j]});
  }
  return segments;
}

// `ring`: the border passes no junction and returns to where it began.
Chain MakeChain(const std::vector<cv::Point>& corners, std::pair<int, int> sides, bool ring, const Lattice& lattice,
                const TraceSettings& settings) {
  Chain chain;
  chain.left = sides.first;
  chain.right = sides.second;
  chain.closed = ring;
  chain.first = lattice.Vertex(corners.front().x, corners.front().y);
  chain.last = lattice.Vertex(corners.back().x, corners.back().y);
  chain.start = cv::Point2f(corners.front());
  // Along the picture's edge a border is a straight line between two junctions.
  if (chain.left == OUTSIDE || chain.right == OUTSIDE) {
    const cv::Point2f end(corners.back());
    chain.segments.push_back({chain.start, end, end});
    return chain;
  }
  std::vector<cv::Point> points = corners;
  if (chain.closed) points.pop_back();
  const std::vector<cv::Point2f> smooth = Smooth(points, chain.closed, settings.smoothing);
  std::vector<cv::Point2f> simple;
  cv::approxPolyDP(smooth, simple, settings.tolerance, chain.closed);
  if (chain.closed && simple.size() < 3) simple = smooth;
  if (chain.closed) {
    chain.start = simple.front();
  } else {
    simple.front() = chain.start;  // the junctions stay exactly where the other borders meet them
    simple.back() = cv::Point2f(corners.back());
  }
  chain.segments = Curves(simple, chain.closed);
  return chain;
}

void AppendNumber(std::string& out, float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, double(v), std::chars_format::fixed, 2);
  std::string_view text(buffer, size_t(end - buffer));
  while (text.size() > 1 && text.find('.') != std::string_view::npos && (text.back() == '0' || text.back() == '.')) {
    const bool dot = text.back() == '.';
    text.remove_suffix(1);
    if (dot) break;
  }
  if (text == "-0") text = "0";
  out += text;
}

void AppendPoint(std::string& out, cv::Point2f p) {
  AppendNumber(out, p.x);
  out += ' ';
  AppendNumber(out, p.y);
}

// The chain's curves from its start, or backwards from its end.
void AppendChain(std::string& out, const Chain& chain, bool forward) {
  const size_t n = chain.segments.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = forward ? k : n - 1 - k;
    const Segment& s = chain.segments[i];
    const cv::Point2f from = i == 0 ? chain.start : chain.segments[i - 1].end;
    out += 'C';
    AppendPoint(out, forward ? s.c1 : s.c2);
    out += ' ';
    AppendPoint(out, forward ? s.c2 : s.c1);
    out += ' ';
    AppendPoint(out, forward ? s.end : from);
  }
}

struct Use {
  int chain;
  bool forward;
};

// Joins the region's borders, each run with the region on its left, into closed rings.
std::string RegionPath(const std::vector<Chain>& chains, const std::vector<Use>& uses) {
  std::string d;
  std::vector<bool> used(uses.size(), false);
  for (size_t s = 0; s < uses.size(); ++s) {
    if (used[s]) continue;
    used[s] = true;
    const Chain& c = chains[size_t(uses[s].chain)];
    const bool fw = uses[s].forward;
    const cv::Point2f begin = fw || c.closed ? c.start : c.segments.back().end;
    d += 'M';
    AppendPoint(d, begin);
    AppendChain(d, c, fw);
    int ringStart = fw ? c.first : c.last;
    int at = fw ? c.last : c.first;
    while (!c.closed && at != ringStart) {
      size_t next = uses.size();
      for (size_t k = 0; k < uses.size() && next == uses.size(); ++k) {
        const Chain& o = chains[size_t(uses[k].chain)];
        if (!used[k] && !o.closed && (uses[k].forward ? o.first : o.last) == at) next = k;
      }
      if (next == uses.size()) break;  // cannot happen for a region map; never loop forever
      used[next] = true;
      const Chain& o = chains[size_t(uses[next].chain)];
      AppendChain(d, o, uses[next].forward);
      at = uses[next].forward ? o.last : o.first;
    }
    d += 'Z';
  }
  return d;
}

}  // namespace

std::vector<std::string> TraceBorders(const cv::Mat& labels, int regions, const TraceSettings& settings) {
  Lattice lattice(labels);
  std::vector<Chain> chains;
  auto trace = [&](int x, int y, Direction d, bool ring) {
    std::pair<int, int> sides;
    const std::vector<cv::Point> corners = lattice.Walk(x, y, d, sides);
    chains.push_back(MakeChain(corners, sides, ring, lattice, settings));
  };
  // Borders between junctions first, then the rings that pass no junction.
  for (int y = 0; y <= lattice.h; ++y)
    for (int x = 0; x <= lattice.w; ++x) {
      if (!lattice.IsJunction(x, y)) continue;
      for (Direction d : {EAST, SOUTH, WEST, NORTH}) {
        const uint8_t* e = lattice.Edge(x, y, d);
        if (e && *e == 1) trace(x, y, d, false);
      }
    }
  for (int y = 0; y <= lattice.h; ++y)
    for (int x = 0; x <= lattice.w; ++x)
      for (Direction d : {EAST, SOUTH}) {
        const uint8_t* e = lattice.Edge(x, y, d);
        if (e && *e == 1) trace(x, y, d, true);
      }
  std::vector<std::vector<Use>> uses(size_t(std::max(regions, 0)));
  for (size_t i = 0; i < chains.size(); ++i) {
    const Chain& c = chains[i];
    if (c.left >= 0 && c.left < regions) uses[size_t(c.left)].push_back({int(i), true});
    if (c.right >= 0 && c.right < regions) uses[size_t(c.right)].push_back({int(i), false});
  }
  std::vector<std::string> paths(uses.size());
  for (size_t r = 0; r < uses.size(); ++r) paths[r] = RegionPath(chains, uses[r]);
  return paths;
}

}  // namespace imagetrace
