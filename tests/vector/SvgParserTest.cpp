// The SVG parser: what the scene graph holds, how contours are counted, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {

// The opening tag is left unfinished until `attrs` is added. Passing `attrs` replaces the default
// view box, so a caller that still wants one has to include it.
std::string Svg(const std::string& body, const std::string& attrs = R"x(viewBox="0 0 512 512")x") {
  return R"x(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )x" + attrs + ">" +
         body + "</svg>";
}

// The first shape found depth first.
VectorShapePtr FirstShape(const VectorNode& node) {
  // A node's own shapes come before those of its children, and children are searched in document
  // order.
  if (!node.shapes.empty()) return node.shapes[0];
  for (const auto& child : node.children)
    if (auto s = FirstShape(*child)) return s;
  return nullptr;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result is null
// when the document is refused or holds no shape, so most callers assert on it before reading it.
// The shape has to outlive `scene`, which ends with this call.
VectorShapePtr ParseOne(const std::string& element) {
  const VectorScene scene = ParseSvg(Svg(element));
  EXPECT_TRUE(scene.Ok()) << scene.error;
  return scene.Ok() ? FirstShape(*scene.root) : nullptr;
}

// The tolerance is below one 8-bit step (1/255 is about 0.0039), so a channel that is off by one
// fails while float rounding passes.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 0.003f) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.003f) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.003f) << what;
  EXPECT_NEAR(actual.a, expected.a, 0.003f) << what;
}

}  // namespace

TEST(SvgParser, TopLevelChildrenAreTheDrawnElementsInOrder) {
  const VectorScene scene = ParseSvg(Svg(R"x(
    <title>t</title><desc>d</desc><metadata/><style>.x{fill:red}</style>
    <defs><rect id="r" width="1" height="1"/></defs>
    <linearGradient id="lg"><stop offset="0"/><stop offset="1"/></linearGradient>
    <symbol id="sy"><rect width="2" height="2"/></symbol>
    <unknownThing><rect width="9" height="9"/></unknownThing>
    <g id="colors"><rect class="x" width="5" height="5" bogus="1"/></g>
    <g id="lines" transform="translate(1 2)"><g/><g transform="scale(3)"/></g>)x"));
  ASSERT_TRUE(scene.Ok()) << scene.error;
  // Only the two groups count. Definitions, descriptive elements and the unknown element give no
  // node, and the rect inside the unknown element is dropped with it.
  ASSERT_EQ(scene.root->children.size(), 2u);
  EXPECT_EQ(scene.nodeIds.at("colors"), scene.root->children[0]);
  EXPECT_EQ(scene.nodeIds.at("lines"), scene.root->children[1]);
  // Empty groups keep their nodes, so child positions still match the document.
  EXPECT_EQ(scene.root->children[1]->children.size(), 2u);
  // A node holds only its own transform: (1, 1) becomes (3, 3) by the scale, without the parent's
  // translation.
  EXPECT_EQ(TransformPoint(scene.root->children[1]->children[1]->transform, {1, 1}), Vec2(3, 3));
  EXPECT_EQ(scene.viewport, (Rect{0, 0, 512, 512}));
  // With no window size or unit scale in the options, the root transform stays the identity.
  EXPECT_EQ(scene.root->transform, Mat3(1.0f));
  auto rect = FirstShape(*scene.root->children[0]);
  ASSERT_TRUE(rect);
  ExpectColor(rect->fill.color, {1, 0, 0, 1}, "class rule");
}

TEST(SvgParser, ContoursAndSegmentsAreCountedAsDocumented) {
  // `firstSegments` and `closed` describe the first contour only, and are not read when `contours`
  // is 0.
  struct Case {
    const char* element;
    size_t contours, firstSegments;
    bool closed;
  };
  // Closing adds a segment only if the pen is away from the start, so both triangles have 3. A
  // rounded rect has four sides and four corners, 8 in all; with width 10 and rx 5 the horizontal
  // sides have length 10 - 2 × 5 = 0, which leaves 6.
  const Case cases[] = {
      {R"x(<path d="M10 10 L20 10 L20 20 Z"/>)x", 1, 3, true},
      {R"x(<path d="M10 10 L20 10 L20 20 L10 10 Z"/>)x", 1, 3, true},  // no zero-length closing piece
      {R"x(<path d="M10 10 L20 10"/>)x", 1, 1, false},
      {R"x(<path d="M10 10"/>)x", 1, 0, false},
      {R"x(<path d="M1 1 M2 2 L3 3"/>)x", 2, 0, false},
      {R"x(<path d="m1 1 h5 v5 h-5 z m10 0 l1 1"/>)x", 2, 4, true},
      {R"x(<path d="M0 0 C1 1 2 2 3 0 S5 -1 6 0 Q7 1 8 0 T10 0"/>)x", 1, 4, false},
      {R"x(<path d="M0 0 A10 10 0 1 1 20 0"/>)x", 1, 2, false},  // a half turn: two quarter pieces
      {R"x(<path d="M0 0 A10 10 0 0 1 5 1"/>)x", 1, 1, false},
      {R"x(<path d="M0 0 A0 10 0 0 1 5 1"/>)x", 1, 1, false},        // zero radius: a line
      {R"x(<path d="M0 0 A5 5 0 0 1 0 0"/>)x", 1, 0, false},         // equal end points: omitted
      {R"x(<path d="M0 0 L10 0 10 10 0 10z"/>)x", 1, 4, true},       // implicit repeated command
      {R"x(<path d="M0 0 L10 0 L10 x"/>)x", 1, 1, false},            // drawn up to the error
      {R"x(<path d="M10 10 L20 10 L20 20 z e3 3"/>)x", 1, 3, true},  // stray text after Z
      {R"x(<rect width="10" height="5"/>)x", 1, 4, true},
      {R"x(<rect width="10" height="6" rx="2"/>)x", 1, 8, true},
      {R"x(<rect width="10" height="6" rx="5" ry="2"/>)x", 1, 6, true},  // sides of zero length dropped
      {R"x(<circle r="4"/>)x", 1, 4, true},
      {R"x(<ellipse rx="4" ry="2"/>)x", 1, 4, true},
      {R"x(<line x2="4" y2="2"/>)x", 1, 1, false},
      {R"x(<polyline points="0,0 1,1 2,0 3,1"/>)x", 1, 3, false},
      {R"x(<polygon points="0,0 4,0 4,4"/>)x", 1, 3, true},
      {R"x(<rect width="0" height="5"/>)x", 0, 0, false},
  };
  for (const Case& c : cases) {
    auto shape = ParseOne(c.element);
    // Even the rect of zero width has to give a shape, just one without contours.
    ASSERT_TRUE(shape) << c.element;
    ASSERT_EQ(shape->contours.size(), c.contours) << c.element;
    // Without a contour, contours[0] below would be out of range.
    if (c.contours == 0) continue;
    EXPECT_EQ(shape->contours[0].segments.size(), c.firstSegments) << c.element;
    EXPECT_EQ(shape->contours[0].closed, c.closed) << c.element;
    // Consecutive segments join up.
    const auto& segs = shape->contours[0].segments;
    // The comparison is exact, so a segment must start at the very point where the one before it
    // ended, without rounding in between.
    for (size_t i = 1; i < segs.size(); ++i) EXPECT_EQ(segs[i - 1].p3, segs[i].p0) << c.element;
  }
}

TEST(SvgParser, PathCommandsLandWhereTheyShould) {
  // One segment for each command, except that the half-turn arc gives two and z adds the closing
  // line: 7 + 2 + 1 = 10.
  auto shape = ParseOne(
      R"x(<path d="M10 20 l5 0 H30 v10 c0 5 5 5 5 0 s5 -5 5 0 q5 5 10 0 t10 0 a5 5 0 0 0 10 0 z"/>)x");
  ASSERT_TRUE(shape);
  const auto& s = shape->contours[0].segments;
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[0].p3, Vec2(15, 20));
  EXPECT_EQ(s[1].p3, Vec2(30, 20));
  EXPECT_EQ(s[2].p3, Vec2(30, 30));
  // Control points of a relative curve count from the start of that curve, here (30, 30), so "0 5"
  // is (30, 35).
  EXPECT_EQ(s[3].p1, Vec2(30, 35));
  EXPECT_EQ(s[3].p3, Vec2(35, 30));
  // The curve before has its second control at (35, 35) and ends at (35, 30); mirroring the one
  // through the other gives (35, 25).
  EXPECT_EQ(s[4].p1, Vec2(35, 25));  // reflected control point
  EXPECT_EQ(s[4].p3, Vec2(40, 30));
  EXPECT_EQ(s[6].p3, Vec2(60, 30));
  // A quadratic control c becomes the cubic control start + 2/3 (c - start): 30 + 2/3 (25 - 30) is
  // about 26.67. The thirds are not exact in floats, hence the tolerance.
  EXPECT_NEAR(s[6].p1.y, 30 - 10.0f / 3, 1e-4f);  // reflected quadratic control (55, 25) raised to cubic
  // The arc: a half circle below the chord from (60,30) to (70,30), passing (65, 35).
  EXPECT_NEAR(s[7].p3.x, 65, 1e-3f);
  EXPECT_NEAR(s[7].p3.y, 35, 1e-3f);
  // Unlike the computed middle of the arc, its end has to be exactly the point given in the path,
  // so that the next command starts without drift.
  EXPECT_EQ(s[8].p3, Vec2(70, 30));
  EXPECT_EQ(s[9].p3, Vec2(10, 20));  // closing piece
}

TEST(SvgParser, ColoursInEveryNotation) {
  struct Case {
    const char* fill;
    Color expected;
  };
  // A short hex digit is doubled, so #f008 has alpha 0x88 = 136. In hsl(120, 100%, 25%) the green
  // channel is 2 × 0.25 = 0.5 and the others are 0. The mixed case of RebeccaPurple shows that
  // names match in either case.
  const Case cases[] = {
      {"#f00", {1, 0, 0, 1}},
      {"#FF8000", {1, 128 / 255.0f, 0, 1}},
      {"#ff000080", {1, 0, 0, 128 / 255.0f}},
      {"#f008", {1, 0, 0, 136 / 255.0f}},
      {"rgb(255, 128, 0)", {1, 128 / 255.0f, 0, 1}},
      {"rgb(100%,50%,0%)", {1, 0.5f, 0, 1}},
      {"rgba(0,0,255,0.25)", {0, 0, 1, 0.25f}},
      {"rgb(0 0 255 / 50%)", {0, 0, 1, 0.5f}},
      {"hsl(120, 100%, 25%)", {0, 0.5f, 0, 1}},
      {"RebeccaPurple", {0x66 / 255.0f, 0x33 / 255.0f, 0x99 / 255.0f, 1}},
      {"aliceblue", {0xf0 / 255.0f, 0xf8 / 255.0f, 1, 1}},
      {"yellowgreen", {0x9a / 255.0f, 0xcd / 255.0f, 0x32 / 255.0f, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"transparent", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto shape = ParseOne(std::string(R"x(<rect width="1" height="1" fill=")x") + c.fill + R"x("/>)x");
    ASSERT_TRUE(shape);
    // This includes "transparent", which is a solid fill with alpha 0, not the absence of a fill.
    ASSERT_TRUE(shape->fill.IsSolid()) << c.fill;
    ExpectColor(shape->fill.color, c.expected, c.fill);
  }
  // No fill attribute: black; "none": no fill; an unknown colour keeps the inherited fill.
  EXPECT_EQ(ParseOne(R"x(<rect width="1" height="1"/>)x")->fill.color, Color::Black());
  EXPECT_EQ(ParseOne(R"x(<rect width="1" height="1" fill="none"/>)x")->fill.kind, FillKind::None);
  // The fallback is the group's blue, not the initial black, so a bad value acts as if the
  // attribute were not there.
  EXPECT_EQ(ParseOne(R"x(<g fill="#00f"><rect width="1" height="1" fill="notacolour"/></g>)x")->fill.color,
            Color(0, 0, 1, 1));
}

TEST(SvgParser, StylesCascadeAndOpacitiesMultiply) {
  // The rule `g > rect` comes last and would turn the first rect green if it applied. The blue
  // expected below shows that it has no effect, while the plain type, class and id rules around it
  // are still read.
  const VectorScene scene = ParseSvg(Svg(R"x(
    <style>/* sheet */ rect { fill: #00f } .warm, #x { fill: #f00 } g > rect { fill: #0f0 }</style>
    <g fill="#0f0" stroke="#000" stroke-width="4" opacity="0.5">
      <rect width="1" height="1"/>
      <rect class="warm" width="1" height="1" fill="#ff0"/>
      <rect class="warm" width="1" height="1" style="fill: #f0f !important; fill-opacity: 0.5"/>
      <path d="M0 0 L1 1" fill-rule="evenodd" style="stroke-linecap:round;stroke-linejoin:bevel;stroke-miterlimit:7;stroke-opacity:.5"/>
      <circle r="1" currentColor="x" color="#0ff" fill="currentColor" stroke="none"/>
    </g>)x"));
  ASSERT_TRUE(scene.Ok()) << scene.error;
  const auto& shapes = scene.root->children[0]->children;
  ASSERT_EQ(shapes.size(), 5u);
  // Each element drawn here is a child node of the group, with its own shape first in the list.
  auto shape = [&](int i) { return shapes[i]->shapes[0]; };
  // The group's opacity ends up in the alpha of each colour, so an opaque fill reads as 0.5.
  ExpectColor(shape(0)->fill.color, {0, 0, 1, 0.5f}, "type rule over inherited attribute");
  ExpectColor(shape(1)->fill.color, {1, 0, 0, 0.5f}, "class rule over presentation attribute");
  // The fill opacity of 0.5 times the group's 0.5 gives 0.25.
  ExpectColor(shape(2)->fill.color, {1, 0, 1, 0.25f}, "style attribute over class rule");
  EXPECT_EQ(shape(3)->fill.rule, FillRule::EvenOdd);
  ASSERT_TRUE(shape(3)->pathProps.stroke);
  const VectorStroke& stroke = *shape(3)->pathProps.stroke;
  // Half of the group's stroke width of 4, which the path inherits.
  EXPECT_FLOAT_EQ(stroke.halfThickness, 2);
  EXPECT_EQ(stroke.cap, LineCap::Round);
  EXPECT_EQ(stroke.join, LineJoin::Bevel);
  EXPECT_FLOAT_EQ(stroke.miterLimit, 7);
  ExpectColor(stroke.color, {0, 0, 0, 0.25f}, "stroke opacity times group opacity");
  // The element's own `color` supplies the cyan, and the group opacity halves its alpha.
  ExpectColor(shape(4)->fill.color, {0, 1, 1, 0.5f}, "currentColor");
  // "none" on the circle overrides the stroke inherited from the group, so the optional is empty
  // and not a stroke of zero width.
  EXPECT_FALSE(shape(4)->pathProps.stroke);
}

TEST(SvgParser, TransformLists) {
  struct Case {
    const char* transform;
    Vec2 in, out;
  };
  // The rightmost transform applies first: "translate(10,0) scale(2)" takes x = 1 to 2 and then
  // 12, while the reverse order takes it to 11 and then 22. matrix(1 2 3 4 5 6) takes (1, 1) to 1
  // + 3 + 5 = 9 and 2 + 4 + 6 = 12.
  const Case cases[] = {
      {"translate(10 20)", {1, 1}, {11, 21}},
      {"translate(10)", {1, 1}, {11, 1}},
      {"scale(2)", {1, 3}, {2, 6}},
      {"scale(2,-1)", {1, 3}, {2, -3}},
      {"rotate(90)", {1, 0}, {0, 1}},
      {"rotate(90 10 10)", {11, 10}, {10, 11}},
      {"skewX(45)", {0, 2}, {2, 2}},
      {"skewY(45)", {2, 0}, {2, 2}},
      {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
      {"translate(10,0) scale(2)", {1, 1}, {12, 2}},
      {"scale(2),translate(10,0)", {1, 1}, {22, 2}},
      {"rotate(45", {1, 1}, {1, 1}},  // malformed: ignored
  };
  for (const Case& c : cases) {
    const VectorScene scene = ParseSvg(Svg(std::string(R"x(<g transform=")x") + c.transform + R"x("/>)x"));
    // The malformed list does not refuse the document; the group keeps an identity transform and
    // (1, 1) stays where it is.
    ASSERT_TRUE(scene.Ok()) << c.transform;
    const Vec2 p = TransformPoint(scene.root->children[0]->transform, c.in);
    EXPECT_NEAR(p.x, c.out.x, 1e-4f) << c.transform;
    EXPECT_NEAR(p.y, c.out.y, 1e-4f) << c.transform;
  }
}

TEST(SvgParser, UseCopiesTheReferencedElement) {
  const VectorScene scene = ParseSvg(Svg(R"x(
    <defs><rect id="r" width="4" height="4" fill="#f00"/><symbol id="s"><circle r="2"/></symbol></defs>
    <use href="#r" x="10" y="20"/>
    <use xlink:href="#s" transform="scale(2)"/>
    <use href="#missing"/>)x"));
  ASSERT_TRUE(scene.Ok()) << scene.error;
  // The use with an unknown target leaves no node and is no reason to refuse the document.
  ASSERT_EQ(scene.root->children.size(), 2u);
  const auto& first = scene.root->children[0];
  // The x and y of a use become a translation on its own node, and the copy hangs below it as a
  // child with its own fill.
  EXPECT_EQ(TransformPoint(first->transform, {0, 0}), Vec2(10, 20));
  ASSERT_EQ(first->children.size(), 1u);
  EXPECT_EQ(first->children[0]->shapes[0]->fill.color, Color(1, 0, 0, 1));
  EXPECT_EQ(TransformPoint(scene.root->children[1]->transform, {1, 0}), Vec2(2, 0));
  // The copied circle sits directly below the use, with no node in between for the symbol.
  EXPECT_EQ(scene.root->children[1]->children[0]->shapes[0]->contours.size(), 1u);
}

TEST(SvgParser, HiddenElementsDrawNothing) {
  const VectorScene scene = ParseSvg(Svg(R"x(
    <g display="none"><rect width="1" height="1"/></g>
    <rect width="1" height="1" style="display:none"/>
    <g visibility="hidden"><rect width="1" height="1"/><rect width="2" height="2" visibility="visible"/></g>)x"));
  ASSERT_TRUE(scene.Ok());
  // display="none" removes a whole subtree, group node included. A hidden group has to stay,
  // because visibility can be turned on again by a descendant.
  ASSERT_EQ(scene.root->children.size(), 1u);
  ASSERT_EQ(scene.root->children[0]->children.size(), 1u);  // only the visible rect
}

TEST(SvgParser, GradientsResolveStopsUnitsAndTransforms) {
  const VectorScene scene = ParseSvg(Svg(R"x(
    <defs>
      <linearGradient id="base"><stop offset="0" stop-color="#f00"/><stop offset="50%" stop-color="#00f" stop-opacity="0.5"/></linearGradient>
      <linearGradient id="user" href="#base" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100" spreadMethod="reflect"/>
      <radialGradient id="rad" xlink:href="#base" gradientTransform="translate(0.1 0)"/>
      <linearGradient id="one"><stop offset="0" stop-color="lime"/></linearGradient>
      <linearGradient id="loop1" href="#loop2"><stop offset="0"/><stop offset="1"/></linearGradient>
      <linearGradient id="loop2" href="#loop1"/>
    </defs>
    <rect x="100" y="100" width="200" height="100" fill="url(#base)"/>
    <rect width="10" height="10" fill="url(#user)"/>
    <rect x="0" y="0" width="10" height="10" fill="url('#rad')" fill-opacity="0.5"/>
    <rect width="10" height="10" fill="url(#one)"/>
    <rect width="10" height="10" fill="url(#nothing) #00f"/>
    <rect width="10" height="10" fill="url(#loop2)"/>)x"));
  ASSERT_TRUE(scene.Ok()) << scene.error;
  auto shape = [&](int i) { return scene.root->children[i]->shapes[0]; };
  ASSERT_TRUE(shape(0)->fill.IsGradient());
  const GradientFill& base = *shape(0)->fill.gradient;
  EXPECT_EQ(base.kind, GradientKind::Linear);
  ASSERT_EQ(base.stops.size(), 2u);
  // By default a gradient runs across the shape's box, here x from 100 to 300, whatever the y.
  ExpectColor(base.Evaluate({100, 150}), {1, 0, 0, 1}, "bounding box start");
  // x = 150 is offset 0.25, half way between the stops at 0 and 0.5, so the colour is the mean of
  // red and blue and the alpha is (1 + 0.5) / 2 = 0.75.
  ExpectColor(base.Evaluate({150, 150}), {0.5f, 0, 0.5f, 0.75f}, "quarter of the box");
  ExpectColor(base.Evaluate({290, 150}), {0, 0, 1, 0.5f}, "padded past the last stop");

  const GradientFill& user = *shape(1)->fill.gradient;
  EXPECT_EQ(user.stops.size(), 2u);  // inherited through href
  EXPECT_EQ(user.spread, SpreadMode::Reflect);
  ExpectColor(user.Evaluate({0, 25}), {0.5f, 0, 0.5f, 0.75f}, "user space");
  // y = 175 is offset 1.75, which reflects back to 0.25, the same colour as at y = 25.
  ExpectColor(user.Evaluate({0, 175}), {0.5f, 0, 0.5f, 0.75f}, "reflected");

  const GradientFill& rad = *shape(2)->fill.gradient;
  EXPECT_EQ(rad.kind, GradientKind::Radial);
  // The default centre of the 10 by 10 box is (5, 5) and the translation of 0.1 box widths moves
  // it to x = 6. The shape's fill-opacity is multiplied into the stops, so opaque red reads as
  // 0.5.
  ExpectColor(rad.Evaluate({6, 5}), {1, 0, 0, 0.5f}, "radial centre, moved by the transform");
  // The radius is 5, so 1.25 from the centre is offset 0.25; the alpha is 0.75 × 0.5 = 0.375.
  ExpectColor(rad.Evaluate({6 + 1.25f, 5}), {0.5f, 0, 0.5f, 0.375f}, "radial, half way to the second stop");

  ASSERT_TRUE(shape(3)->fill.IsSolid());  // one stop paints its colour
  EXPECT_EQ(shape(3)->fill.color, Color(0, 1, 0, 1));
  EXPECT_EQ(shape(4)->fill.color, Color(0, 0, 1, 1));  // fallback colour
  // loop2 has no stops of its own and takes those of loop1, whose href leads back to loop2, so the
  // search has to end there.
  EXPECT_TRUE(shape(5)->fill.IsGradient());            // stops found despite the href loop
}

TEST(SvgParser, RefusesBadDocumentsWithAReason) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<g>";
  for (int i = 0; i < 300; ++i) deep += "</g>";
  std::string many;
  // One group more than the limit, so the refusal does not depend on whether the root is counted.
  for (int i = 0; i < 200001; ++i) many += "<g/>";
  // Ten uses of ten uses of ... : 10^6 copies from a small document.
  std::string fan = R"x(<defs><rect id="l0" width="1" height="1"/>)x";
  // Level 1 draws the rect 10 times and each level multiplies that by 10, although the text holds
  // only some sixty uses.
  for (int level = 1; level <= 6; ++level) {
    fan += "<g id=\"l" + std::to_string(level) + "\">";
    for (int i = 0; i < 10; ++i) fan += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
    fan += "</g>";
  }
  fan += R"x(</defs><use href="#l6"/>)x";
  std::string points = R"x(<polyline points=")x";
  // 1,699,999 segments join these points; at three new points each that is 5,099,997, just past
  // the limit.
  for (int i = 0; i < 1700000; ++i) points += "1 2 ";
  points += R"x("/>)x";
  // Every rule matches every element: the work is rules × elements.
  std::string sheet = "<style>";
  // 2,000 rules on 200 rects make 400,000 declarations, twice the limit, although neither number
  // is large alone.
  for (int i = 0; i < 2000; ++i) sheet += "*{fill:red}";
  sheet += "</style>";
  for (int i = 0; i < 200; ++i) sheet += R"x(<rect width="1" height="1"/>)x";
  struct Case {
    std::string text, reason;
  };
  // `reason` needs to be only part of the error text. The non-finite cases overflow a float, whose
  // largest value is about 3.4e38. In the two scales of 1e30 each number fits and only their
  // product does not, so the combined matrix has to be checked too.
  const Case cases[] = {
      {"<svg><g></svg>", "not well-formed"},
      {Svg(sheet), "style rules apply more than 200000 declarations"},
      {"", "not well-formed"},
      {"<html><body/></html>", "not an SVG document"},
      {Svg(deep), "nesting deeper than 256"},
      {Svg(many), "more than 200000 elements"},
      {Svg(fan), "more than 100000 copies"},
      {Svg(R"x(<g id="a"><use href="#a"/></g>)x"), "cycle"},
      {Svg(R"x(<defs><use id="p" href="#q"/><use id="q" href="#p"/></defs><use href="#p"/>)x"), "cycle"},
      {Svg(points), "more than 5000000 path points"},
      {Svg(R"x(<path d="M0 0 L1e999 0"/>)x"), "non-finite"},
      {Svg(R"x(<rect width="1e39" height="1"/>)x"), "non-finite"},
      {Svg(R"x(<g transform="scale(1e30) scale(1e30)"/>)x"), "non-finite"},
      {Svg("", R"x(viewBox="0 0 1e40 1")x"), "non-finite"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps earlier refusals out of the count below.
    LogCapture log(false);
    const VectorScene scene = ParseSvg(c.text);
    EXPECT_FALSE(scene.Ok()) << c.reason;
    EXPECT_NE(scene.error.find(c.reason), std::string::npos) << scene.error;
    EXPECT_EQ(log.Count("svg: refused: "), 1u) << c.reason;
  }
  // "nan" and "inf" are not numbers in SVG: the path stops there instead.
  auto shape = ParseOne(R"x(<path d="M0 0 L1 1 Lnan 0 L inf 2"/>)x");
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->contours[0].segments.size(), 1u);
}

TEST(SvgParser, ParseOptionsShapeTheRootTransform) {
  const std::string text = Svg("<rect width=\"10\" height=\"10\"/>",
                               R"x(viewBox="10 0 100 50" width="10cm" height="5cm")x");
  const VectorScene plain = ParseSvg(text);
  ASSERT_TRUE(plain.Ok());
  // The viewport is the view box, not the size in centimetres from width and height.
  EXPECT_EQ(plain.viewport, (Rect{10, 0, 100, 50}));
  EXPECT_EQ(plain.root->transform, Mat3(1.0f));
  SvgParseOptions options;
  options.windowWidth = 200;
  options.windowHeight = 200;
  options.unitsPerViewBoxUnit = 0.5f;
  const VectorScene fitted = ParseSvg(text, options);
  ASSERT_TRUE(fitted.Ok());
  // 100 x 50 fitted into 200 x 200 (scale 2, centred vertically), then halved.
  const Vec2 corner = TransformPoint(fitted.root->transform, {10, 0});
  // The view box origin (10, 0) moves to (0, 0). The drawing is then 100 high in a window of 200,
  // so centring adds 50, and the factor 0.5 leaves (0, 25).
  EXPECT_NEAR(corner.x, 0, 1e-4f);
  EXPECT_NEAR(corner.y, 25, 1e-4f);
}
