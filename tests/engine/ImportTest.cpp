// The import: region ids, colour ids, palette, records, labels, line art, saved progress,
// special pictures, freestyle colours.
#include "tests/engine/ColoringFixture.h"

#include "core/SVGUtils.h"
#include "platform/io/Base64.h"
#include "platform/io/ImageCodec.h"

namespace coloring_test {
namespace {

bool Near(Vec2 a, Vec2 b, float eps = 1e-3f) { return glm::distance(a, b) < eps; }

TEST_F(ColoringTest, BasicImportNumbersRegionsColoursAndLabels) {
  Open(ReadFixture("basic.svg"));
  // Markers use no id, the unfilled shape uses none either; the gradient's colour is the mean.
  struct Expected {
    const char* name;
    int colorID;
    bool collider;
  };
  const std::vector<Expected> regions = {
      {"shape_0_c0", 0, true},    {"shape_1_c1", 1, true}, {"shape_2_c0", 0, true}, {"shape_3_c-1", -1, false},
      {"shape_4_c-1", -1, false}, {"shape_5_c2", 2, true}, {"shape_6_c3", 3, true}};
  ASSERT_EQ(manager->shapes.size(), regions.size());
  ASSERT_EQ(manager->scObjects.size(), regions.size());
  for (size_t i = 0; i < regions.size(); ++i) {
    SCOPED_TRACE(regions[i].name);
    EXPECT_EQ(Region(int(i))->GetGameObject().Name(), regions[i].name);
    EXPECT_EQ(manager->scObjects[i].shapeID, int(i));
    EXPECT_EQ(manager->scObjects[i].colorID, regions[i].colorID);
    EXPECT_EQ(Region(int(i))->HasCollider(), regions[i].collider);
  }
  std::vector<std::string> palette;
  for (const Color& c : manager->colorsList) palette.push_back(SVGUtils::ColorToHex(Color32(c)));
  EXPECT_EQ(palette, (std::vector<std::string>{"FF0000", "0000FF", "7F007F", "00FF00"}));
  EXPECT_EQ(manager->colorsList[2], Color(0.5f, 0, 0.5f, 1));

  // Records: mesh width and drawn centre in world units.
  EXPECT_NEAR(manager->scObjects[0].width, 1.0f, 1e-4f);
  EXPECT_TRUE(Near(Vec2(manager->scObjects[0].center), {-2.06f, 2.06f}));
  EXPECT_TRUE(Near(Vec2(manager->scObjects[6].center), {-0.06f, -0.94f}));

  // Blank regions: white mesh, white tint; line art in front of the regions.
  EXPECT_EQ(Region(0)->GetComponent<MeshRenderer>()->GetMesh()->Colors().at(0), Color32(255, 255, 255, 255));
  EXPECT_EQ(Region(0)->Tint(), Color::White());

  // Camera framing from the 512-wide view box; the threshold uses the scene's initial size 3.
  EXPECT_FLOAT_EQ(camera->maxZoom, 5.12f);
  EXPECT_FLOAT_EQ(camera->minZoom, 0.256f);
  EXPECT_FLOAT_EQ(camera->cam->OrthographicSize(), 5.12f);
  EXPECT_FLOAT_EQ(manager->CameraMaxZoom, 1.875f);
  EXPECT_FLOAT_EQ(camera->xBoundsMax, 2.56f);
  EXPECT_FLOAT_EQ(camera->yBoundsMin, -2.56f);

  // Labels: region, colour, centre, box (the narrow marker is widened to 0.7 x 0.7).
  ASSERT_EQ(manager->numbers.size(), 3u);
  struct Label {
    int region, color;
    Vec2 coords, size;
    const char *name, *text;
  };
  const std::vector<Label> labels = {{0, 0, {-2.06f, 2.06f}, {20, 20}, "n_0_c0", "1"},
                                     {2, 0, {-0.1575f, 2.145f}, {0.7f, 0.7f}, "n_2_c0", "1"},
                                     {5, 2, {-2.06f, -0.94f}, {40, 40}, "n_5_c2", "3"}};
  NumbersManager* numbers = NumbersManager::Instance();
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i].name);
    const SVGNumber& n = manager->numbers[i];
    EXPECT_EQ(n.shapeNameCount, labels[i].region);
    EXPECT_EQ(n.baseColorID, labels[i].color);
    EXPECT_TRUE(Near(n.coords, labels[i].coords)) << n.coords.x << "," << n.coords.y;
    EXPECT_TRUE(Near(n.size, labels[i].size, 1e-2f)) << n.size.x << "," << n.size.y;
    GameObject* go = numbers->GetNumberBuId(labels[i].region);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), labels[i].name);
    EXPECT_EQ(go->GetComponent<TextLabel>()->Text(), labels[i].text);
  }
  EXPECT_EQ(numbers->container->Name(), "numbers_(3)");
  EXPECT_EQ(screen->calls.front(), "PopulatePalette");
}

TEST_F(ColoringTest, LineArtTakesOneChildsTransformOrTheSecondOfSeveralAndThinsStrokes) {
  struct Case {
    const char* fixture;
    std::vector<Rect> boxes;  // x, y, w, h of each line mesh in the container's units
  };
  // basic: one child translate(1 2), stroke 4 -> 3.2; lines3: second child's translate(0 20)
  // for all three shapes, stroke 10 -> 8, and the unstroked rectangle drawn by its fill.
  const std::vector<Case> cases = {
      {"basic.svg", {{0.01f, 4.504f, 5.12f, 0.032f}}},
      {"lines3.svg", {{0, 0.26f, 1.0f, 0.08f}, {0, 0.26f, 1.0f, 0.08f}, {0, 0.7f, 0.1f, 0.1f}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Open(ReadFixture(c.fixture));
    std::vector<GameObject*> lines;
    GameObject* container = manager->shapesContainer.Get();
    for (size_t i = 0; i < container->ChildCount(); ++i)
      if (container->Child(i)->Name() == "line") lines.push_back(container->Child(i));
    ASSERT_EQ(lines.size(), c.boxes.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_FLOAT_EQ(lines[i]->GetTransform().LocalPosition().z, -0.5f);
      const Bounds& b = lines[i]->GetComponent<MeshRenderer>()->GetMesh()->GetBounds();
      EXPECT_NEAR(b.min.x, c.boxes[i].x, 2e-3f);
      EXPECT_NEAR(b.min.y, c.boxes[i].y, 2e-3f);
      EXPECT_NEAR(b.Size().x, c.boxes[i].width, 2e-3f);
      EXPECT_NEAR(b.Size().y, c.boxes[i].height, 2e-3f);
    }
    if (std::string(c.fixture) == "lines3.svg") {
      EXPECT_FLOAT_EQ(camera->maxZoom, 10.24f);
      EXPECT_FLOAT_EQ(camera->minZoom, 0.512f);
    }
  }
}

TEST_F(ColoringTest, SavedRegionsAreBuiltFilledAndLoseTheirLabels) {
  Save("art.kov", {false, {0, 5}, {}});
  Open(ReadFixture("basic.svg"));
  EXPECT_TRUE(manager->scObjects[0].done);
  EXPECT_TRUE(manager->scObjects[5].done);
  EXPECT_FALSE(manager->scObjects[2].done);
  // Filled at build: the shape's own fill with a white tint; the gradient gets its picture.
  EXPECT_EQ(Region(0)->GetComponent<MeshRenderer>()->GetMesh()->Colors().at(0), Color32(255, 0, 0, 255));
  EXPECT_EQ(Region(0)->Tint(), Color::White());
  EXPECT_NE(Region(5)->GetComponent<MeshRenderer>()->GetMaterial()->MainTexture(), nullptr);
  Step();
  NumbersManager* numbers = NumbersManager::Instance();
  EXPECT_EQ(numbers->GetNumberBuId(0), nullptr);
  EXPECT_EQ(numbers->GetNumberBuId(5), nullptr);
  EXPECT_NE(numbers->GetNumberBuId(2), nullptr);
}

// A special artwork: picture layer first, then the colour group and the line art.
std::string SpecialSvg() {
  std::string basic = ReadFixture("basic.svg");
  const size_t g = basic.find("<g>");
  return basic.substr(0, g) + "<g id=\"picture\"/>\n  " + basic.substr(g);
}

std::string PictureBase64(int side) {
  Image image;
  image.width = image.height = side;
  image.pixels.assign(size_t(side) * side * 4, 200);
  return Base64::Encode(ImageCodec::EncodePng(image));
}

TEST_F(ColoringTest, SpecialArtworkHidesSavedRegionsOverAReadablePictureOnly) {
  const std::string good = "data:image/png;base64," + PictureBase64(8);
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no file at all
    bool shown;
  };
  const std::vector<Case> cases = {
      {"readable picture", "<svg>\n<g>\n<image href=\"" + good + "\"/>\n", true},
      {"missing file", std::nullopt, false},
      {"no third line", std::string("<svg>\n<g>\n"), false},
      {"no comma", std::string("a\nb\n<image href=\"nothing\"/>\n"), false},
      {"no closing quote", "a\nb\n<image href=\"" + good + "\n", false},
      {"not base64", std::string("a\nb\n<image href=\"data:image/png;base64,@@@@\"/>\n"), false},
      {"not an image",
       "a\nb\n<image href=\"data:image/png;base64," + Base64::Encode(std::vector<uint8_t>{1, 2, 3, 4}) + "\"/>\n",
       false},
      {"too large", "a\nb\n<image href=\"data:image/png;base64," + PictureBase64(4097) + "\"/>\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dataDir / "art_special");
    if (c.file) std::ofstream(dataDir / "art_special", std::ios::binary) << *c.file;
    Save("art_special.kov", {false, {0}, {}});
    LogCapture log(false);
    Open(SpecialSvg(), "art_special");
    EXPECT_EQ(manager->specialImageSprite->GetGameObject().ActiveSelf(), c.shown);
    EXPECT_EQ(log.Count("Special picture"), c.shown ? 0u : 1u);
    // The colour group is read from child 1 either way; without its picture the artwork
    // plays as a basic one, its filled regions showing their colours.
    ASSERT_EQ(manager->shapes.size(), 7u);
    EXPECT_EQ(manager->isSpecial, c.shown);
    EXPECT_EQ(Region(0)->GetGameObject().ActiveSelf(), !c.shown);
    EXPECT_TRUE(Region(1)->GetGameObject().ActiveSelf());
    if (!c.shown) {
      EXPECT_EQ(Region(0)->GetComponent<MeshRenderer>()->GetMesh()->Colors().at(0), Color32(255, 0, 0, 255));
    }
  }
}

TEST_F(ColoringTest, OnlyADocumentWithThePictureLayerIsLaidOutAsSpecial) {
  // In both modes the colour group follows the picture layer; an id that says special over a
  // document of two groups (a drawing compiled without its picture) is a basic artwork.
  const struct {
    const char* what;
    std::string svg;
    eState mode;
  } cases[] = {{"layer, freestyle", SpecialSvg(), eState::Freestyle},
               {"no layer, basic", ReadFixture("basic.svg"), eState::Basic},
               {"no layer, freestyle", ReadFixture("basic.svg"), eState::Freestyle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.svg, "art_special", c.mode);
    ASSERT_EQ(manager->shapes.size(), 7u);
    EXPECT_FALSE(manager->isSpecial);
    EXPECT_FALSE(manager->specialImageSprite->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Region(0)->HasCollider()) << "a playable region";
    size_t lines = 0;
    for (size_t i = 0; i < manager->shapesContainer->ChildCount(); ++i)
      lines += manager->shapesContainer->Child(i)->Name() == "line";
    EXPECT_EQ(lines, 1u) << "the line art of the document";
  }
}

TEST_F(ColoringTest, FreestyleBuildsSavedColoursFromTheLastEntryAndSkipsMarkers) {
  Save("art_freestyle.kov", {false, {1, 0, 1, 5}, {"112233", "445566", "C17DC8", "2A4D8F80"}});
  Open(ReadFixture("basic.svg"), "art", eState::Freestyle);
  // Markers use no id; the gradient region is a region like any other, numbered as in the
  // basic mode.
  ASSERT_EQ(manager->shapes.size(), 7u);
  EXPECT_EQ(Region(1)->GetGameObject().Name(), "shape_1");
  EXPECT_TRUE(manager->numbers.empty());
  EXPECT_TRUE(manager->colorsList.empty());
  const Color c17dc8 = SVGUtils::HexToColor("C17DC8");
  EXPECT_EQ(Region(1)->Tint(), c17dc8);
  EXPECT_EQ(Region(0)->Tint(), SVGUtils::HexToColor("445566"));
  EXPECT_EQ(Region(2)->Tint(), Color::White());
  EXPECT_EQ(Color32(Region(5)->Tint()), Color32(42, 77, 143, 128)) << "a translucent colour stays translucent";
  EXPECT_EQ(Region(6)->Tint(), Color::White());
  EXPECT_TRUE(Region(6)->HasCollider());
  // A saved region starts with a transparent baseColor: painting its saved colour records it.
  EXPECT_EQ(Region(1)->baseColor, Color::Clear());
  manager->freestyleColor = c17dc8;
  EXPECT_TRUE(Region(1)->FillIn());
  EXPECT_FALSE(Region(1)->FillIn());
  EXPECT_EQ(manager->playerCashArt.coloredShapes, std::vector<int32_t>{1});
}

TEST_F(ColoringTest, FreestyleIdsWithoutAColourAreBlankAndLoggedOnce) {
  Save("art_freestyle.kov", {false, {0, 2, 2}, {"FF0000", "00FF00"}});
  LogCapture log(false);
  Open(ReadFixture("basic.svg"), "art", eState::Freestyle);
  EXPECT_EQ(Region(0)->Tint(), Color(1, 0, 0, 1));
  EXPECT_EQ(Region(2)->Tint(), Color(0, 1, 0, 1)) << "the last id that has a colour";
  Save("art_freestyle.kov", {false, {0, 1}, {"FF0000"}});
  Open(ReadFixture("basic.svg"), "art", eState::Freestyle);
  EXPECT_EQ(Region(1)->Tint(), Color::White());
  EXPECT_EQ(Region(1)->GetComponent<MeshRenderer>()->GetMesh()->Colors().at(0), Color32(255, 255, 255, 255));
  EXPECT_EQ(log.Count("regions but"), 2u);
}

}  // namespace
}  // namespace coloring_test
