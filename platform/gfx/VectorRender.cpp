#include "platform/gfx/VectorRender.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/VectorUpload.h"

namespace platform {

std::shared_ptr<Texture> RenderVectorScene(const VectorScene& scene, int width, int height,
                                           const TessellationOptions& options, Color background) {
  if (!scene.Ok()) {
    Log::Warning("RenderVectorScene: " + scene.error);
    return nullptr;
  }
  width = std::max(1, width);
  height = std::max(1, height);
  // Far from the origin and on its own layer, so that nothing else in the scene shows.
  constexpr int LAYER = 30;
  const Vec3 STAGE(-1000, -1000, 0);
  GameObject* stage = GameObject::Create("svg render stage");
  stage->GetTransform().SetPosition(STAGE);
  GameObject* art = BuildVectorObjects(scene, options, std::make_shared<Material>("svg"), "svg", stage);
  if (!art) {
    Object::Destroy(stage);
    return nullptr;
  }
  for (size_t i = 0; i < art->ChildCount(); ++i) art->Child(i)->layer = LAYER;
  GameObject* camGo = GameObject::Create("svg render camera", stage);
  camGo->GetTransform().SetLocalPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  auto target = std::make_shared<RenderTarget>(width, height, 4);
  cam->SetTargetTexture(target);
  cam->cullingMask = 1u << LAYER;
  cam->backgroundColor = background;
  const Rect& vb = scene.viewport;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  cam->SetOrthographicSize(std::max(vb.height, vb.width / aspect) / 200.0f);

  Graphics::RenderFrame();
  auto picture = std::make_shared<Texture>(width, height);
  RenderTarget* previous = RenderTarget::Active();
  RenderTarget::SetActive(target.get());
  picture->ReadPixels(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
  RenderTarget::SetActive(previous);
  // Blending into a transparent target leaves colour multiplied by coverage; undo that.
  std::vector<Color32> pixels = picture->Pixels();
  for (Color32& p : pixels) {
    if (p.a == 0 || p.a == 255) continue;
    auto un = [&](uint8_t c) { return static_cast<uint8_t>(std::min(255, (c * 255 + p.a / 2) / p.a)); };
    p = Color32(un(p.r), un(p.g), un(p.b), p.a);
  }
  picture->SetPixels(pixels);
  picture->Apply();
  Object::Destroy(stage);
  return picture;
}

}  // namespace platform
