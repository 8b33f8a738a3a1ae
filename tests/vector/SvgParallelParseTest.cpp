// A large document is read partly on worker threads: the scene, its ids, its warnings and its
// refusals must be those of a reading in document order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {

// `body` lands directly under the root, so an element passed without a group becomes a top-level
// child. The view box is the same for every document built here, which leaves the body as the only
// difference between cases.
std::string Svg(const std::string& body) {
  return R"x(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 512 512">)x" +
         body + "</svg>";
}

// 1,500 children in one group, enough to be read in parallel: plain paths (read after the
// walk), gradient paths (read in the walk, for their bounds), basic shapes, styled and hidden
// elements, uses, nested groups, and ids repeated far apart (the first must win).
// `insert` goes in before the children it names.
std::string LargeGroup(const std::vector<std::pair<size_t, std::string>>& insert = {}) {
  std::string body = R"x(<style>.c{fill:#0a0;stroke:#00f}</style><defs>
    <linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#fff"/></linearGradient>
    <symbol id="s"><circle cx="2" cy="2" r="1"/></symbol></defs><g>)x";
  for (size_t i = 0; i < 1500; ++i) {
    // `at` is compared with the loop counter, not with the number of elements written so far, and
    // steps 5 and 6 write two elements each. Entries with the same index go in by list order; an
    // index of 1500 or more is never reached.
    for (const auto& [at, element] : insert)
      if (at == i) body += element;
    // The remainders also produce zero sizes: at i = 194, `n` is 0 and the step is a rect, so its
    // width is 0.
    const std::string n = std::to_string(i % 97), at = std::to_string(i % 500);
    switch (i % 8) {
      // 700 is not a multiple of 8, so an id comes back only 1400 steps later: p0 is written at i
      // = 0 and again at i = 1400, and p96 at 96 and 1496.
      case 0:
        body += "<path id=\"p" + std::to_string(i % 700) + "\" d=\"M" + at +
                " 1 c1 2 3 4 5 6 q1 1 2 0 a3 2 0 0 1 4 4z\"/>";
        break;
      case 1:
        body += "<path fill=\"url(#g)\" d=\"M" + at + " 2 h" + n + " v3 z\"/>";
        break;
      case 2:
        body += "<rect class=\"c\" x=\"" + at + "\" y=\"4\" width=\"" + n + "\" height=\"3\" rx=\"1\"/>";
        break;
      case 3:
        body += "<g transform=\"translate(" + n + " 1)\" opacity=\"0.5\"><path d=\"M0 0 L" + n +
                " 9\" stroke=\"#123\"/></g>";
        break;
      case 4:
        body += "<use href=\"#s\" x=\"" + n + "\"/>";
        break;
      case 5:
        body += "<path visibility=\"hidden\" d=\"M1 1 L" + n + " 2\"/><polygon points=\"0 0 " + n + " 1 3 3\"/>";
        break;
      case 6:
        body += "<path style=\"display:none\" d=\"M0 0 L1 1\"/><path fill-rule=\"evenodd\" d=\"M0 0 H" + n +
                " V4 Z M1 1 h1 v1 z\"/>";
        break;
      // Each of these 187 paths has the id "q", so a worker that finishes early must not claim it
      // before the path at i = 7.
      default:
        body += "<path id=\"q\" stroke-width=\"" + n + "\" stroke=\"red\" fill=\"none\" d=\"M" + at +
                " 0 S 3 4 5 6\"/>";
        break;
    }
  }
  return Svg(body + "</g>");
}

// Recurses in step through both trees, with `where` growing into a path such as "root/0/7". An
// ASSERT leaves only the current call, so after a mismatch in one child its siblings are still
// compared. Transforms are compared byte by byte, so even 0 and -0 differ.
void ExpectSameNode(const VectorNode& a, const VectorNode& b, const std::string& where) {
  ASSERT_EQ(std::memcmp(&a.transform, &b.transform, sizeof a.transform), 0) << where;
  ASSERT_EQ(a.shapes.size(), b.shapes.size()) << where;
  for (size_t i = 0; i < a.shapes.size(); ++i) {
    const VectorShape &x = *a.shapes[i], &y = *b.shapes[i];
    ASSERT_EQ(x.fill.kind, y.fill.kind) << where;
    ASSERT_EQ(x.fill.color, y.fill.color) << where;
    // The two readings own separate gradients, so the pointers cannot be compared with each other,
    // only whether each is set.
    ASSERT_EQ(x.fill.gradient != nullptr, y.fill.gradient != nullptr) << where;
    ASSERT_EQ(x.pathProps.stroke.has_value(), y.pathProps.stroke.has_value()) << where;
    if (x.pathProps.stroke) {
      ASSERT_EQ(x.pathProps.stroke->halfThickness, y.pathProps.stroke->halfThickness) << where;
    }
    ASSERT_EQ(x.contours.size(), y.contours.size()) << where;
    for (size_t c = 0; c < x.contours.size(); ++c) {
      const auto &s = x.contours[c].segments, &t = y.contours[c].segments;
      ASSERT_EQ(x.contours[c].closed, y.contours[c].closed) << where;
      ASSERT_EQ(s.size(), t.size()) << where;
      // The equal sizes asserted above keep this within both arrays. Matching bytes mean that a
      // worker has to compute the same floats, not merely close ones.
      ASSERT_EQ(std::memcmp(s.data(), t.data(), s.size() * sizeof(BezierSegment)), 0) << where;
    }
  }
  ASSERT_EQ(a.children.size(), b.children.size()) << where;
  for (size_t i = 0; i < a.children.size(); ++i)
    ExpectSameNode(*a.children[i], *b.children[i], where + "/" + std::to_string(i));
}

struct Reading {
  VectorScene scene;
  std::vector<std::string> log;
};

// The capture has to exist before ParseSvg runs in order to hold its warnings, and it ends with
// this call, so the lines are copied into the result.
Reading Read(const std::string& text, bool parallel) {
  LogCapture log(false);
  SvgParseOptions options;
  options.parallel = parallel;
  Reading r{ParseSvg(text, options), {}};
  for (const auto& line : log.Lines()) r.log.push_back(line);
  return r;
}

}  // namespace

TEST(SvgParallelParse, ALargeGroupReadsAsInDocumentOrder) {
  const std::string text = LargeGroup();
  const Reading inOrder = Read(text, false), parallel = Read(text, true);
  ASSERT_TRUE(inOrder.scene.Ok()) << inOrder.scene.error;
  ASSERT_TRUE(parallel.scene.Ok()) << parallel.scene.error;
  ExpectSameNode(*inOrder.scene.root, *parallel.scene.root, "root");
  // Same ids, each naming the node of its first element.
  ASSERT_EQ(inOrder.scene.nodeIds.size(), parallel.scene.nodeIds.size());
  // The style and defs elements make no nodes, so the large group is the root's first child.
  const VectorNode& group = *parallel.scene.root->children.at(0);
  for (const auto& [id, node] : inOrder.scene.nodeIds) {
    ASSERT_TRUE(parallel.scene.nodeIds.count(id)) << id;
    ExpectSameNode(*node, *parallel.scene.nodeIds.at(id), id);
  }
  // Compares node identity, not content. The hidden paths written at i = 5 and 6 leave no node, so
  // child 7 is still the path of i = 7.
  EXPECT_EQ(parallel.scene.nodeIds.at("q"), group.children.at(7));
  EXPECT_EQ(parallel.scene.nodeIds.at("p0"), group.children.at(0));
  EXPECT_TRUE(parallel.log.empty());
}

TEST(SvgParallelParse, ProblemsInALargeGroupAreReportedAsInDocumentOrder) {
  // Each spread over the group, so that the first in document order and the first found by a
  // worker differ.
  std::string overLimit, longPath = "M0 0";
  // One path has 1,530 segments. At three new points per segment that is 4,590 points, and
  // 5,049,000 for all 1,100 paths, so no single path comes near the limit of 5,000,000.
  for (int i = 0; i < 1530; ++i) longPath += "h1";
  for (int i = 0; i < 1100; ++i) overLimit += "<path d=\"" + longPath + "\"/>";
  struct Case {
    std::string text, what;
  };
  const Case cases[] = {
      {LargeGroup({{100, R"x(<rect width="1e39" height="1"/>)x"}, {1400, R"x(<path d="M0 0 L1e999 0"/>)x"}}),
       "an early bad attribute before a late bad path"},
      {LargeGroup({{1300, R"x(<path d="M0 0 L1e999 0"/>)x"}}), "a bad number in a path read after the walk"},
      {LargeGroup({{900, R"x(<path id="e" d="M0 0 L5 5 X 3"/>)x"}}), "a path data error: one warning, drawn up to it"},
      {Svg("<g>" + overLimit + "</g>"), "path points over the limit only in sum"},
  };
  for (const Case& c : cases) {
    const Reading inOrder = Read(c.text, false), parallel = Read(c.text, true);
    EXPECT_EQ(parallel.scene.Ok(), inOrder.scene.Ok()) << c.what;
    EXPECT_EQ(parallel.scene.error, inOrder.scene.error) << c.what;
    EXPECT_EQ(parallel.log, inOrder.log) << c.what;
    // Exactly one line, so that two empty logs cannot pass as equal and several workers meeting
    // problems cannot each report one.
    EXPECT_EQ(parallel.log.size(), 1u) << c.what;
    if (inOrder.scene.Ok() && parallel.scene.Ok()) ExpectSameNode(*inOrder.scene.root, *parallel.scene.root, c.what);
  }
}
