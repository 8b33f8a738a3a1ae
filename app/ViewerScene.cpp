/*
 * Shows a single SVG file under a camera that can be panned and zoomed. Loading the scene creates
 * the camera and its controller first, then parses the file, drops the label markers, builds the
 * objects and fits the view. When there is no usable drawing it stops early and leaves an empty
 * view that can still be closed.
 */
#include "app/ViewerScene.h"

#include <algorithm>

#include "artwork/ArtworkFormat.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"
#include "platform/io/IO.h"
#include "platform/vector/Vector.h"

namespace app {

using namespace platform;

namespace {

/// Pans with one finger and zooms around the pinch centre with two.
class ViewerController : public Component {
 public:
  // Limits of the camera's orthographic size, which is half the visible height in world units;
  // smaller means closer.
  float minSize = 0.05f, maxSize = 20.0f;

 protected:
  void LateUpdate() override {
    // The back key (Escape on a desktop) closes the viewer.
    if (Input::BackPressed()) {
      if (Engine* engine = Engine::Current()) engine->RequestQuit();
      return;
    }
    auto* cam = GetComponent<Camera>();
    if (!cam) return;
    Transform& t = GetTransform();
    // At 1000 pixels high and size 5 there are 100 pixels to a unit, so a 50 pixel drag shifts the
    // camera 0.5 units the opposite way and the drawing follows the finger.
    float pixelsPerUnit = static_cast<float>(std::max(1, cam->PixelHeight())) / (2.0f * cam->OrthographicSize());
    if (Input::TouchCount() == 1) {
      Touch touch = Input::GetTouch(0);
      if (touch.phase == TouchPhase::Moved) t.SetPosition(t.Position() - Vec3(touch.deltaPosition / pixelsPerUnit, 0));
    } else if (Input::TouchCount() == 2) {
      Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
      float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
      float now = glm::length(a.position - b.position);
      // Keeps fingers that nearly touch from causing a division by zero or a huge jump.
      if (before > 1 && now > 1) {
        Vec2 centre = (a.position + b.position) * 0.5f;
        Vec3 anchor = cam->ScreenToWorldPoint({centre.x, centre.y, 10});
        // Fingers going from 100 to 200 pixels apart halve the size, which doubles the picture.
        float size = std::clamp(cam->OrthographicSize() * before / now, minSize, maxSize);
        cam->SetOrthographicSize(size);
        Vec3 moved = cam->ScreenToWorldPoint({centre.x, centre.y, 10});
        // Moves the camera by the drift of the point under the pinch centre, so that point stays
        // put on screen.
        t.SetPosition(t.Position() + (anchor - moved));
      }
    }
  }
};

/// An artwork's label markers (magenta boxes) say where numbers go; they are never seen.
void RemoveLabelMarkers(VectorNode& node) {
  std::erase_if(node.shapes, [](const VectorShapePtr& shape) { return shape && artwork::IsLabelMarker(*shape); });
  for (const VectorNodePtr& child : node.children)
    if (child) RemoveLabelMarkers(*child);
}

}  // namespace

// The path is captured by value because the builder runs later, when the scene is loaded.
void RegisterViewerScene(const std::string& svgPath) {
  SceneManager::Register("Viewer", [svgPath](Scene&) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->GetTransform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->isMain = true;
    cam->backgroundColor = Color(0.96f, 0.95f, 0.92f, 1);
    camGo->AddComponent<ViewerController>();
    if (svgPath.empty()) return;
    std::string text = ReadFile(svgPath).value_or("");
    if (text.empty()) {
      Log::Error("Could not find file at " + svgPath);
      return;
    }
    VectorScene scene = ParseSvg(text);
    if (!scene.Ok()) return;
    RemoveLabelMarkers(*scene.root);
    BuildVectorObjects(scene, TessellationOptions::Normal(), std::make_shared<Material>("svgMat"));
    // Half the height needed to show the whole drawing: a 400 by 100 viewport at aspect 2 needs
    // 200 units of height for its width, so width decides. The 1.05 below adds a small margin.
    float half = std::max(scene.viewport.height, scene.viewport.width / std::max(cam->Aspect(), 0.01f)) /
                 (2 * SVG_UNITS_PER_WORLD_UNIT);
    cam->SetOrthographicSize(half * 1.05f);
  });
}

}  // namespace app
