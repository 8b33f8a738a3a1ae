#include "coloring_ui/ColoringSceneBuilder.h"

#include "coloring_ui/Confetti.h"
#include "engine/BackgroundCollider.h"
#include "engine/ColliderPointer.h"
#include "engine/ColoringCamera.h"
#include "engine/ColoringHost.h"
#include "engine/NumberReference.h"
#include "engine/NumbersManager.h"
#include "engine/SVGManager.h"
#include "library/WaterMark.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "platform/widgets/Widgets.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {
// Far enough that no pan or zoom shows its edge.
constexpr float BACKGROUND_HALF_SIDE = 200.0f;
const Color CANVAS_COLOR{0.93f, 0.93f, 0.95f, 1};
const Color DIGIT_COLOR{0.22f, 0.22f, 0.27f, 1};

MeshPtr Square(float half) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}
}  // namespace

void BuildColoringScene(Scene&, std::shared_ptr<ColoringHost> host) {
  GameObject::Create("PointerEvents")->AddComponent<ColliderPointerEvents>();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->isMain = true;
  camera->backgroundColor = CANVAS_COLOR;
  auto* coloringCamera = cameraObject->AddComponent<ColoringCamera>();  // largest size 3 until framed

  // Behind the regions (depth 0) and the special picture, covering the whole canvas.
  GameObject* background = GameObject::Create("Background");
  background->GetTransform().SetPosition({0, 0, 1});
  background->AddComponent<MeshCollider>()->SetSharedMesh(Square(BACKGROUND_HALF_SIDE));
  background->AddComponent<BackgroundCollider>();

  GameObject* special = GameObject::Create("SpecialImage");
  special->GetTransform().SetPosition({0, 0, 0.05f});
  auto* specialSprite = special->AddComponent<SpriteRenderer>();
  special->SetActive(false);

  GameObject* particles = GameObject::Create("particles");
  particles->SetActive(false);
  // The celebration: confetti on a screen canvas above the colouring screen.
  particles->AddComponent<Canvas>()->sortingOrder = 10;
  particles->AddComponent<Confetti>();

  // The colouring screen, when its layout is registered (the game; not the engine tests).
  if (Templates::Exists("Prefabs/UI/Screens/ColoringScreen")) {
    GameObject* uiCanvas = GameObject::Create("UICanvas");
    uiCanvas->AddComponent<Canvas>();
    auto* screens = GameObject::Create("UIScreenManager")->AddComponent<UIScreenManager>();
    screens->uiRoot = uiCanvas;
    screens->firstScreen = "ColoringScreen";
  }

  // The numbers canvas: measured in view-box units, labels in its container.
  GameObject* canvas = GameObject::Create("NumbersCanvas");
  canvas->SetActive(false);
  GameObject* container = GameObject::Create("numbers", canvas);
  GameObject* label = GameObject::Create("NumberText", canvas);
  auto* text = label->AddComponent<TextLabel>();
  text->SetColor(DIGIT_COLOR);
  // A light halo keeps dark digits readable on every region colour.
  text->SetOutline(0.12f, Color(1, 1, 1, 0.9f));
  label->AddComponent<NumberReference>();
  label->SetActive(false);
  auto* numbers = canvas->AddComponent<NumbersManager>();
  numbers->container = container;
  numbers->numberTextReference = label;
  numbers->mainCamera = coloringCamera;

  GameObject* logic = GameObject::Create("SVGManager");
  logic->SetActive(false);
  auto* manager = logic->AddComponent<SVGManager>();
  manager->host = std::move(host);
  manager->svgMat = std::make_shared<Material>("svgMat");
  manager->svgGradientMat = std::make_shared<Material>("svgGradientMat");
  manager->lineMat = std::make_shared<Material>("lineMat");
  manager->cam = coloringCamera;
  manager->specialImageSprite = specialSprite;
  manager->particles = particles;
  logic->SetActive(true);
  WaterMark::Create(ShareSheet::ShareFile)->materials = {manager->svgMat, manager->svgGradientMat};
  // Labels draw over the regions and the line art at the same depth: a later sibling is on top.
  canvas->SetAsLastSibling();
  canvas->SetActive(true);
}

void RegisterColoringScene(std::shared_ptr<ColoringHost> host) {
  SceneManager::Register("Coloring", [host = std::move(host)](Scene& scene) { BuildColoringScene(scene, host); });
}
