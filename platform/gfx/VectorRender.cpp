#include "platform/gfx/VectorRender.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/VectorObjects.h"
#include "platform/gfx/VectorUpload.h"
#include "platform/vector/GradientAtlas.h"

namespace platform {

std::shared_ptr<Texture> RenderVectorScene(const VectorScene& scene, int width, int height,
                                           const TessellationOptions& options, Color background) {
  if (!scene.Ok()) {
    Log::Warning("RenderVectorScene: " + scene.error);
    return nullptr;
  }
  return RenderVectorGeometry(TessellateForDrawing(*scene.root, options), scene.viewport, width, height, background);
}

std::shared_ptr<Texture> RenderVectorGeometry(const std::vector<VectorGeometry>& geometry, const Rect& vb, int width,
                                              int height, Color background) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Far from the origin and on its own layer, so that nothing else in the scene shows.
  constexpr int LAYER = 30;
  const Vec3 STAGE(-1000, -1000, 0);
  GameObject* stage = GameObject::Create("svg render stage");
  stage->GetTransform().SetPosition(STAGE);
  // Antialiasing by drawing at twice the size and averaging 2 x 2 blocks: as good as 4x
  // multisampling here, and a one-off picture then needs no multisample resolve, which
  // costs a shader compile on software GL larger than the whole drawing.
  constexpr int SCALE = 2;
  const int bigWidth = width * SCALE, bigHeight = height * SCALE;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float fitted = std::max(vb.height, vb.width / aspect);  // view-box units across the height
  // The whole drawing is one mesh: one object to build, one draw, one texture for gradients.
  GameObject* art = GameObject::Create("svg", stage);
  art->layer = LAYER;
  art->GetTransform().SetLocalPosition({-(vb.x + vb.width * 0.5f) / 100.0f, (vb.y + vb.height * 0.5f) / 100.0f, 0});
  AtlasMesh atlas = BuildAtlasMesh(geometry, 100.0f, true, fitted > 0 ? bigHeight / fitted : 1.0f);
  auto* renderer = art->AddComponent<MeshRenderer>();
  renderer->SetMesh(MeshFrom(atlas.mesh));
  auto material = std::make_shared<Material>("svg");
  if (!atlas.texture.Empty()) material->SetMainTexture(TextureFrom(atlas.texture));
  renderer->SetSharedMaterial(material);
  GameObject* camGo = GameObject::Create("svg render camera", stage);
  camGo->GetTransform().SetLocalPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  auto target = std::make_shared<RenderTarget>(bigWidth, bigHeight, 1);
  cam->SetTargetTexture(target);
  cam->cullingMask = 1u << LAYER;
  cam->backgroundColor = background;
  cam->SetOrthographicSize(fitted / 200.0f);

  Graphics::RenderFrame();
  Texture big(bigWidth, bigHeight);
  RenderTarget* previous = RenderTarget::Active();
  RenderTarget::SetActive(target.get());
  big.ReadPixels(Rect{0, 0, static_cast<float>(bigWidth), static_cast<float>(bigHeight)}, 0, 0);
  RenderTarget::SetActive(previous);
  // Blending into a transparent target leaves colour multiplied by coverage, which is
  // what averaging needs; the average is then turned back into straight alpha.
  auto picture = std::make_shared<Texture>(width, height);
  std::vector<Color32> pixels(static_cast<size_t>(width) * height);
  const std::vector<Color32>& src = big.Pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < SCALE; ++dy)
        for (int dx = 0; dx < SCALE; ++dx) {
          const Color32& p = src[static_cast<size_t>(y * SCALE + dy) * bigWidth + x * SCALE + dx];
          sum[0] += p.r;
          sum[1] += p.g;
          sum[2] += p.b;
          sum[3] += p.a;
        }
      constexpr int N = SCALE * SCALE;
      int a = (sum[3] + N / 2) / N;
      auto straight = [&](int c) {
        if (a == 0) return uint8_t{0};
        return static_cast<uint8_t>(std::min(255, (c * 255 / N + a / 2) / a));
      };
      pixels[static_cast<size_t>(y) * width + x] = Color32(straight(sum[0]), straight(sum[1]), straight(sum[2]),
                                                           static_cast<uint8_t>(a));
    }
  picture->SetPixels(pixels);
  picture->Apply();
  Object::Destroy(stage);
  return picture;
}

}  // namespace platform
