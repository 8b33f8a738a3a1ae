// Celtic knotwork: interlaced bands that pass over and under each other in turn, with the cells
// between them as regions of their own. The knot follows a plane graph (a grid with breaks, rings
// and spokes, a triangular lattice, a frame round a medallion): every edge of the graph holds one
// crossing at its midpoint, and the bands turn round the graph's vertices from crossing to
// crossing. A band is cut into pieces where it passes under another, so the outline of the upper
// band runs on unbroken while the lower one stops at it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "content/Drawing.h"
#include "content/Generators.h"
#include "content/Palettes.h"
#include "content/Rng.h"

namespace content {
namespace {

struct Graph {
  std::vector<Vec> points;
  std::vector<std::vector<int>> next;  ///< neighbours, sorted by angle once built

  int Add(Vec p) {
    points.push_back(p);
    next.emplace_back();
    return static_cast<int>(points.size()) - 1;
  }
  void Link(int a, int b) {
    next[static_cast<size_t>(a)].push_back(b);
    next[static_cast<size_t>(b)].push_back(a);
  }
  void Unlink(int a, int b) {
    std::erase(next[static_cast<size_t>(a)], b);
    std::erase(next[static_cast<size_t>(b)], a);
  }
  size_t Degree(int v) const { return next[static_cast<size_t>(v)].size(); }
  Vec At(int v) const { return points[static_cast<size_t>(v)]; }
  /// The k-th neighbour of v.
  int Next(int v, int k) const { return next[static_cast<size_t>(v)][static_cast<size_t>(k)]; }
  // Every vertex reachable from the first one that has an edge.
  bool Connected() const {
    std::vector<char> seen(points.size());
    std::vector<int> stack;
    size_t linked = 0;
    for (size_t v = 0; v < points.size(); ++v)
      if (!next[v].empty()) {
        ++linked;
        if (stack.empty() && !seen[v]) stack.push_back(static_cast<int>(v)), seen[v] = 1;
      }
    size_t reached = 0;
    while (!stack.empty()) {
      const int v = stack.back();
      stack.pop_back();
      ++reached;
      for (int w : next[static_cast<size_t>(v)])
        if (!seen[static_cast<size_t>(w)]) seen[static_cast<size_t>(w)] = 1, stack.push_back(w);
    }
    return reached == linked;
  }
  void SortByAngle() {
    for (size_t v = 0; v < points.size(); ++v) {
      const Vec c = points[v];
      std::sort(next[v].begin(), next[v].end(), [&](int a, int b) {
        const Vec pa = At(a) - c, pb = At(b) - c;
        return std::atan2(pa.y, pa.x) < std::atan2(pb.y, pb.x);
      });
    }
  }
};

// Removes each group of edges (the images of one edge under the picture's symmetry) with
// probability `share`, as long as every vertex keeps two edges and the graph stays in one piece:
// a vertex with one edge would make the band turn back on itself.
// `orbits` maps a key to its group of edges.
template <class Orbits>
void Break(Graph& g, Rng& rng, const Orbits& orbits, double share) {
  for (const auto& [key, group] : orbits) {
    if (!rng.Chance(share)) continue;
    for (auto [a, b] : group) g.Unlink(a, b);
    bool sound = g.Connected();
    for (auto [a, b] : group) sound = sound && g.Degree(a) >= 2 && g.Degree(b) >= 2;
    if (!sound)
      for (auto [a, b] : group) g.Link(a, b);
  }
}

// A grid of cols × rows vertices; breaks mirrored left to right and top to bottom.
Graph GridGraph(Rng& rng, int cols, int rows, double step, double share) {
  Graph g;
  const double x0 = 256 - step * (cols - 1) / 2, y0 = 256 - step * (rows - 1) / 2;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) g.Add({x0 + x * step, y0 + y * step});
  auto id = [&](int x, int y) { return y * cols + x; };
  std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> orbits;
  auto add = [&](int x, int y, int dx, int dy) {
    const int a = id(x, y), b = id(x + dx, y + dy);
    g.Link(a, b);
    // The edge's key: its midpoint folded into the top-left quarter.
    const int mx = 2 * x + dx, my = 2 * y + dy;
    const int fx = std::min(mx, 2 * (cols - 1) - mx), fy = std::min(my, 2 * (rows - 1) - my);
    orbits[{fx, fy}].push_back({a, b});
  };
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      if (x + 1 < cols) add(x, y, 1, 0);
      if (y + 1 < rows) add(x, y, 0, 1);
    }
  Break(g, rng, orbits, share);
  return g;
}

// Rings joined by spokes round an empty middle, each ring smaller than the one outside it by as
// much as its spokes stand apart, so the cells keep their shape; breaks repeat round the circle.
Graph PolarGraph(Rng& rng, Vec c, int rings, int spokes, double outer, int period, double share) {
  Graph g;
  const double turn = -PI / 2, shrink = std::exp(-2 * PI / spokes);
  auto id = [&](int r, int k) { return r * spokes + (k % spokes + spokes) % spokes; };
  for (int r = 0; r < rings; ++r)
    for (int k = 0; k < spokes; ++k) g.Add(Polar(c, outer * std::pow(shrink, r), turn + 2 * PI * k / spokes));
  std::map<int, std::vector<std::pair<int, int>>> orbits;  // by kind, ring and place in the period
  for (int k = 0; k < spokes; ++k)
    for (int r = 0; r < rings; ++r) {
      g.Link(id(r, k), id(r, k + 1));
      orbits[(r * 2) * period + k % period].push_back({id(r, k), id(r, k + 1)});
      if (r + 1 < rings) {
        g.Link(id(r, k), id(r + 1, k));
        orbits[(r * 2 + 1) * period + k % period].push_back({id(r, k), id(r + 1, k)});
      }
    }
  Break(g, rng, orbits, share);
  return g;
}

// A triangular lattice inside a hexagon of `radius` steps; breaks repeat six times round it.
Graph HexGraph(Rng& rng, int radius, double step, double share) {
  Graph g;
  std::map<std::pair<int, int>, int> ids;
  for (int q = -radius; q <= radius; ++q)
    for (int r = std::max(-radius, -q - radius); r <= std::min(radius, -q + radius); ++r)
      ids[{q, r}] = g.Add({256 + step * (q + r * 0.5), 256 + step * r * std::sqrt(3.0) / 2});
  // Edges a sixth turn apart belong together: an edge's key is the least of its six turns,
  // turned exactly in lattice steps ((q, r) goes to (-r, q + r)).
  using Cell = std::pair<int, int>;
  std::map<std::pair<Cell, Cell>, std::vector<std::pair<int, int>>> orbits;
  const int dirs[3][2] = {{1, 0}, {0, 1}, {-1, 1}};
  for (const auto& [at, a] : ids)
    for (const auto& d : dirs) {
      Cell p = at, q{at.first + d[0], at.second + d[1]};
      const auto it = ids.find(q);
      if (it == ids.end()) continue;
      g.Link(a, it->second);
      std::pair<Cell, Cell> key{std::max(p, q), std::max(p, q)};
      for (int turn = 0; turn < 6; ++turn) {
        key = std::min(key, std::make_pair(std::min(p, q), std::max(p, q)));
        p = {-p.second, p.first + p.second};
        q = {-q.second, q.first + q.second};
      }
      orbits[key].push_back({a, it->second});
    }
  Break(g, rng, orbits, share);
  return g;
}

// A frame of a grid two vertices deep round the canvas, and a ring knot in the middle.
Graph FrameGraph(Rng& rng, int across, double step, double share) {
  Graph g;
  const double x0 = 256 - step * (across - 1) / 2;
  std::map<std::pair<int, int>, int> ids;
  auto inFrame = [&](int x, int y) { return x < 2 || y < 2 || x >= across - 2 || y >= across - 2; };
  for (int y = 0; y < across; ++y)
    for (int x = 0; x < across; ++x)
      if (inFrame(x, y)) ids[{x, y}] = g.Add({x0 + x * step, x0 + y * step});
  std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> orbits;
  for (const auto& [at, a] : ids)
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
      const auto it = ids.find({at.first + dx, at.second + dy});
      if (it == ids.end()) continue;
      g.Link(a, it->second);
      const int mx = 2 * at.first + dx, my = 2 * at.second + dy, n = 2 * (across - 1);
      const int fx = std::min(mx, n - mx), fy = std::min(my, n - my);
      orbits[{std::min(fx, fy), std::max(fx, fy)}].push_back({a, it->second});
    }
  Break(g, rng, orbits, share);
  // The medallion: its own graph in the frame's empty middle.
  const double room = step * (across - 5) / 2;
  // As many spokes and rings as keep its edges as long as the frame's.
  const double radius = room * 0.8;
  const int spokes = 4 * std::clamp(static_cast<int>(2 * PI * radius / step / 4), 2, 4);
  const int rings = 1 + (2 * PI * radius * std::exp(-2 * PI / spokes) / spokes > 0.8 * step && rng.Chance(0.7));
  Graph ring = PolarGraph(rng, {256, 256}, rings, spokes, radius, spokes / 4, share);
  const int offset = static_cast<int>(g.points.size());
  for (size_t v = 0; v < ring.points.size(); ++v) g.Add(ring.points[v]);
  for (size_t v = 0; v < ring.points.size(); ++v)
    for (int w : ring.next[v])
      if (w > static_cast<int>(v)) g.Link(offset + static_cast<int>(v), offset + w);
  return g;
}

Vec Unit(Vec v) {
  const double l = std::max(v.Length(), 1e-9);
  return v * (1 / l);
}

Vec Cubic(Vec a, Vec b, Vec c, Vec d, double t) {
  const double u = 1 - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// One turn of a band round a vertex, from the crossing on one of its edges to the crossing on
// the next, as a polyline.
struct Turn {
  bool overAtEnd;  ///< the band passes over at the crossing it ends at
  Polygon points;
};

class Knot {
 public:
  explicit Knot(const Graph& graph) : g(graph) {}

  /// The bands: loops of turns.
  std::vector<std::vector<Turn>> Trace() {
    std::set<std::pair<int, int>> visited;
    std::vector<std::vector<Turn>> loops;
    for (size_t v0 = 0; v0 < g.points.size(); ++v0)
      for (int c0 = 0; c0 < static_cast<int>(g.Degree(static_cast<int>(v0))); ++c0) {
        if (visited.contains({static_cast<int>(v0), c0})) continue;
        std::vector<Turn> loop;
        int v = static_cast<int>(v0), c = c0, entered = c0;
        while (visited.insert({v, c}).second) {
          const int deg = static_cast<int>(g.Degree(v));
          const int out = entered == c ? (c + 1) % deg : c;
          const bool over = out == c;  // the corner lies after the edge it leaves by
          loop.push_back({over, TurnPoints(v, c, entered, out)});
          const int w = g.Next(v, out);
          const auto& wn = g.next[static_cast<size_t>(w)];
          const int back = static_cast<int>(std::find(wn.begin(), wn.end(), v) - wn.begin());
          const int wdeg = static_cast<int>(wn.size());
          c = over ? back : (back + wdeg - 1) % wdeg;
          entered = back;
          v = w;
        }
        loops.push_back(std::move(loop));
      }
    return loops;
  }

 private:
  Vec Mid(int v, int k) const { return (g.At(v) + g.At(g.Next(v, k))) * 0.5; }
  double Angle(int v, int k) const {
    const Vec d = g.At(g.Next(v, k)) - g.At(v);
    return std::atan2(d.y, d.x);
  }
  // The unit normal of edge k at v that points into corner c.
  Vec Inward(int v, int k, Vec bisector) const {
    const Vec d = Unit(Mid(v, k) - g.At(v));
    const Vec n{-d.y, d.x};
    return n.Dot(bisector) >= 0 ? n : n * -1;
  }
  Polygon TurnPoints(int v, int c, int in, int out) const {
    const int deg = static_cast<int>(g.Degree(v));
    const double a0 = Angle(v, c), a1 = Angle(v, (c + 1) % deg);
    double span = a1 - a0;
    while (span <= 1e-9) span += 2 * PI;
    const Vec bisector = Polar({}, 1, a0 + span / 2);
    const Vec p = g.At(v);
    const Vec m0 = Mid(v, in), m1 = Mid(v, out);
    // Bands cross every edge at 45 degrees, from the far side of the edge into the corner.
    const Vec t0 = Unit(Unit(p - m0) + Inward(v, in, bisector));
    const Vec t1 = Unit(Unit(m1 - p) - Inward(v, out, bisector));
    // Wider corners need longer handles to swing round; past half a turn they would bulge.
    const double reach = 0.55 * std::min(span, 1.1 * PI) / (PI / 2);
    const Vec b = m0 + t0 * ((m0 - p).Length() * reach), cpt = m1 - t1 * ((m1 - p).Length() * reach);
    Polygon points;
    constexpr int STEPS = 10;
    for (int i = 0; i <= STEPS; ++i) points.push_back(Cubic(m0, b, cpt, m1, double(i) / STEPS));
    return points;
  }

  const Graph& g;
};

// The stretch of `path` within `reach` of its point `at`, walking both ways.
Polygon Around(const Polygon& path, size_t at, double reach) {
  size_t from = at, to = at;
  for (double walked = 0; from > 0 && walked < reach; --from) walked += (path[from] - path[from - 1]).Length();
  for (double walked = 0; to + 1 < path.size() && walked < reach; ++to) walked += (path[to + 1] - path[to]).Length();
  return Polygon(path.begin() + static_cast<long>(from), path.begin() + static_cast<long>(to) + 1);
}

bool Inside(const Polygons& area, Vec p) {
  int winding = 0;
  for (const Polygon& ring : area)
    for (size_t i = 0; i < ring.size(); ++i) {
      const Vec a = ring[i], b = ring[(i + 1) % ring.size()];
      if ((a.y <= p.y) != (b.y <= p.y)) {
        const double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (x > p.x) winding += a.y <= p.y ? 1 : -1;
      }
    }
  return winding != 0;
}

struct Colours {
  std::string ground, vertexCell, faceCell;
  std::vector<std::string> bands;  ///< two per band colour: the pieces alternate between them
};

void DrawKnot(Drawing& d, const Graph& graph, double bandWidth, const Colours& colours) {
  Knot knot(graph);
  const auto loops = knot.Trace();
  // A piece runs from one crossing it passes under, over the next, to the one after.
  struct Piece {
    Polygon line;
    size_t loop, index;
  };
  std::vector<Piece> pieces;
  std::map<std::pair<long long, long long>, Polygon> upper;  // crossing -> stretch of the band on top
  auto key = [](Vec p) { return std::make_pair(std::llround(p.x * 8), std::llround(p.y * 8)); };
  for (size_t l = 0; l < loops.size(); ++l) {
    const auto& loop = loops[l];
    for (size_t i = 0; i < loop.size(); ++i) {
      if (!loop[i].overAtEnd) continue;
      const Turn& next = loop[(i + 1) % loop.size()];
      Polygon line = loop[i].points;
      line.insert(line.end(), next.points.begin() + 1, next.points.end());
      upper[key(loop[i].points.back())] = Around(line, loop[i].points.size() - 1, bandWidth * 1.2);
      pieces.push_back({std::move(line), l, pieces.size()});
    }
  }
  Polygons bands;
  for (size_t p = 0; p < pieces.size(); ++p) {
    const Polygon& line = pieces[p].line;
    Polygons band = OffsetPath(line, bandWidth / 2);
    const Polygons whole = band;
    for (Vec end : {line.front(), line.back()})
      if (const auto it = upper.find(key(end)); it != upper.end())
        band = Difference(band, OffsetPath(it->second, bandWidth / 2));
    const size_t tone = (pieces[p].loop * 2 + p % 2) % colours.bands.size();
    d.AddPolygons(band, colours.bands[tone]);
    bands.insert(bands.end(), whole.begin(), whole.end());
  }
  // The cells between the bands: round a vertex of the graph, inside one of its faces, or the
  // ground outside the knot.
  const std::vector<Polygons> cells = Pieces(Difference({RectPolygon(0, 0, 512, 512)}, Union(bands)));
  size_t ground = 0;
  for (size_t i = 0; i < cells.size(); ++i)
    if (std::abs(Area(cells[i])) > std::abs(Area(cells[ground]))) ground = i;
  for (size_t i = 0; i < cells.size(); ++i) {
    bool aroundVertex = false;
    for (size_t v = 0; v < graph.points.size() && !aroundVertex; ++v)
      aroundVertex = !graph.next[v].empty() && Inside(cells[i], graph.points[v]);
    d.AddPolygons(cells[i], i == ground ? colours.ground : aroundVertex ? colours.vertexCell : colours.faceCell);
  }
}

}  // namespace

std::string GenerateCelticKnot(uint64_t seed) {
  Rng rng(seed * 6364136223846793005ull + 1442695040888963407ull);
  const Scheme& scheme = Schemes()[(seed * 5 + 2) % Schemes().size()];
  const auto& c = scheme.colors;
  const size_t n = c.size();
  const size_t shift = static_cast<size_t>(rng.Int(0, static_cast<int>(n) - 1));
  auto pick = [&](size_t i) { return c[(i + shift) % n]; };
  Colours colours{pick(0), pick(1), pick(2), {pick(5), pick(6), pick(8), pick(9), pick(3), pick(4)}};
  // The layout turns with the seed; the size grows with it, from an easy panel to a dense one.
  const int size = static_cast<int>(seed / 4 % 11);  // 0 for the first seeds, then up to 10 and round again
  Graph graph;
  double width = rng.Range(0.24, 0.3);  // of the shortest edge
  switch (seed % 4) {
    case 0: {
      const int cols = std::min(4 + size, 14), rows = cols - (rng.Chance(0.4) ? 2 : 0);
      graph = GridGraph(rng, cols, rows, 440.0 / std::max(cols, rows), rng.Range(0.1, 0.3));
      break;
    }
    case 1: {
      const int spokes = 4 * std::min(2 + size / 2, 7);
      graph = PolarGraph(rng, {256, 256}, std::min(2 + size / 2, 5), spokes, 215, spokes / 4, rng.Range(0.1, 0.35));
      break;
    }
    case 2: {
      const int radius = std::min(2 + size / 2, 6);
      graph = HexGraph(rng, radius, 215.0 / radius, rng.Range(0.1, 0.3));
      width *= 0.65;  // bands at 60 degrees lie closer
      break;
    }
    default:
      graph = FrameGraph(rng, std::min(9 + size, 16), 450.0 / (std::min(9 + size, 16) - 1), rng.Range(0.05, 0.25));
      break;
  }
  // Bands as wide as the shortest edge allows, so none runs into its neighbour.
  double step = 1e9;
  for (size_t v = 0; v < graph.points.size(); ++v)
    for (int w : graph.next[v]) step = std::min(step, (graph.At(w) - graph.points[v]).Length());
  graph.SortByAngle();
  double bandWidth = step * width;
  // The turns round the outer vertices swing out past them: shrink the knot until it keeps
  // clear of the canvas edge, so the ground round it stays one piece.
  double reach = 0;
  for (const auto& loop : Knot(graph).Trace())
    for (const Turn& turn : loop)
      for (Vec p : turn.points) reach = std::max({reach, std::abs(p.x - 256), std::abs(p.y - 256)});
  const double fit = 232 / (reach + bandWidth / 2);
  if (fit < 1) {
    for (Vec& p : graph.points) p = Vec{256, 256} + (p - Vec{256, 256}) * fit;
    bandWidth *= fit;
  }
  Drawing d;
  DrawKnot(d, graph, bandWidth, colours);
  return d.Svg();
}

}  // namespace content
