// The plain renderings of an artwork's shapes: what object each operation leaves and what
// its mesh and material show.
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/SVGUtilsShapes.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {

// The parsed black fill is overwritten, so squares from different calls differ in their fill
// alone. at(0) throws when GetLines finds no shape, which fails the test instead of reading past
// the vector's end.
VectorShapePtr Square(VectorFill fill) {
  const VectorScene scene = ParseSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)"
                                     R"(<rect x="10" y="10" width="100" height="100" fill="#000"/></svg>)");
  std::vector<VectorShapePtr> shapes;
  SVGUtils::GetLines(*scene.root, shapes, 1);
  shapes.at(0)->fill = std::move(fill);
  return shapes.at(0);
}

VectorFill Gradient() {
  auto g = std::make_shared<GradientFill>();
  g->stops = {{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 1)}};
  return VectorFill::Gradient(g);
}

class RenderingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = testenv::HeadlessDevice();
    // A skip here returns from SetUp and keeps the test body from running, so parent is never null
    // inside a test.
    if (!device) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    parent = GameObject::Create("stage");
    // With an uneven scale on the parent, a child that kept its world scale would read about (0.5,
    // 0.33, 1) locally, not the (1, 1, 1) the first test expects.
    parent->GetTransform().SetLocalScale({2, 3, 1});
  }

  /// The one vertex colour of an object's mesh; nothing when it draws nothing.
  static std::optional<Color32> Drawn(GameObject* go) {
    auto* renderer = go ? go->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer || !renderer->GetMesh() || renderer->GetMesh()->VertexCount() == 0) return std::nullopt;
    // A mesh with no colour list counts as white. Only the first vertex is read, which stands for
    // the whole mesh as long as its vertices share one colour.
    return renderer->GetMesh()->Colors().empty() ? Color32(255, 255, 255, 255) : renderer->GetMesh()->Colors()[0];
  }

  // Declared first and so destroyed last: the materials and the device go while the engine still
  // exists.
  Engine engine;
  std::unique_ptr<GfxDevice> device;
  GameObject* parent = nullptr;
  const SVGUtils::ShapeMaterials materials{std::make_shared<Material>("solid"), std::make_shared<Material>("gradient")};
  const Mat3 identity{1.0f};
  const TessellationOptions options = SVGUtils::GetNormalTesselationOptions();
};

TEST_F(RenderingsTest, EachShapeGetsAnObjectAtTheParentsOriginWithItsOwnFillOrAWhiteCover) {
  struct Case {
    const char* what;
    VectorFill fill;
    bool isSpecial;
    std::optional<Color32> drawn;
    bool gradientTexture;
  };
  const Color32 orange(255, 128, 0, 255), white(255, 255, 255, 255);
  const std::vector<Case> cases = {
      {"solid, basic", VectorFill::Solid(Color32(255, 128, 0, 255)), false, orange, false},
      {"solid, special: the white cover", VectorFill::Solid(Color32(255, 128, 0, 255)), true, white, false},
      {"gradient, basic: through its picture", Gradient(), false, white, true},
      {"gradient, special: nothing", Gradient(), true, std::nullopt, false},
      {"label marker", VectorFill::Solid(SVGUtils::MAGENTA), false, std::nullopt, false},
      {"label marker, special", VectorFill::Solid(SVGUtils::MAGENTA), true, std::nullopt, false},
      {"no fill", VectorFill(), false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh square per case, because a special call writes white into the shape it is given.
    const VectorShapePtr shape = Square(c.fill);
    GameObject* go = SVGUtils::CreateSingleGradientShape(parent, shape, identity, options, c.isSpecial, materials);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Parent(), parent);
    EXPECT_EQ(go->GetTransform().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(go->GetTransform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(Drawn(go), c.drawn);
    // Replacing the fill does not depend on drawing: the special gradient and the special marker
    // draw nothing, yet their fill must end up white as well.
    if (c.isSpecial) {
      EXPECT_TRUE(SVGUtils::ColorsEqual(shape->fill.color, Color::White())) << "the fill is replaced";
    }
    auto* renderer = go->GetComponent<MeshRenderer>();
    // An object that draws nothing may lack a renderer, so one is required only here, before the
    // material is read through it.
    if (c.drawn) {
      ASSERT_NE(renderer, nullptr);
      const Material* material = renderer->GetMaterial();
      EXPECT_EQ(material->MainTexture() != nullptr, c.gradientTexture);
      EXPECT_EQ(material->Name(), c.gradientTexture ? "gradient" : "solid");
    }
  }
}

TEST_F(RenderingsTest, AListGivesOneObjectPerShapeInOrder) {
  const std::vector<VectorShapePtr> shapes = {Square(VectorFill::Solid(Color32(10, 20, 30, 255))),
                                              Square(VectorFill::Solid(SVGUtils::MAGENTA)),
                                              Square(VectorFill::Solid(Color32(40, 50, 60, 255)))};
  SVGUtils::CreateGradientShape(parent, shapes, identity, options, false, materials);
  // The marker in the middle must still take up a child: were it skipped, the third shape would
  // sit at index 1. The assertion also stops the test before Child(2) could be out of range.
  ASSERT_EQ(parent->ChildCount(), 3u);
  EXPECT_EQ(Drawn(parent->Child(0)), Color32(10, 20, 30, 255));
  EXPECT_EQ(Drawn(parent->Child(1)), std::nullopt) << "the marker's object is left empty";
  EXPECT_EQ(Drawn(parent->Child(2)), Color32(40, 50, 60, 255));
}

TEST_F(RenderingsTest, AFreestyleColourIsReadFromSixHexDigits) {
  // Two digits make a channel: in C17DC8, C1 is 12 * 16 + 1 = 193, 7D is 125 and C8 is 200; alpha
  // is expected to be 255.
  struct Case {
    const char* hex;
    std::optional<Color32> drawn;
  };
  const std::vector<Case> cases = {
      {"C17DC8", Color32(193, 125, 200, 255)},
      {"FF00FF", std::nullopt},  // magenta draws nothing
      {"000000", Color32(0, 0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    // A gradient region painted freestyle shows the plain colour.
    GameObject* go = SVGUtils::CreateFreestyletShape(parent, Square(Gradient()), c.hex, identity, options, materials);
    EXPECT_EQ(Drawn(go), c.drawn);
    if (c.drawn) {
      EXPECT_EQ(go->GetComponent<MeshRenderer>()->GetMaterial()->MainTexture(), nullptr);
    }
  }
}

}  // namespace
