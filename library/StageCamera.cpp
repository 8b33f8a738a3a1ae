/*
 * Films one layer of an off-screen stage and copies the result into a texture. Create only sets
 * the camera up; the first SetActive(true) allocates the target, Read copies from it, and Release
 * frees it while the camera stays usable.
 */
#include "library/StageCamera.h"

#include <algorithm>

using namespace platform;

void StageCamera::Create(GameObject* parent, Vec3 stagePosition, int layer, int targetSize, const Rect& viewBox,
                         Color background) {
  size = targetSize;
  GameObject* go = GameObject::Create("stage camera", parent);
  go->SetActive(false);
  go->GetTransform().SetPosition(stagePosition + Vec3(0, 0, -10));
  auto* cam = go->AddComponent<Camera>();
  cam->cullingMask = 1u << layer;
  cam->backgroundColor = background;
  cam->depth = -100;
  // The orthographic size is half the visible height, hence 200 for 100 units per world unit: a
  // 1000 x 800 box gives 5, so its longer side just fits the square.
  cam->SetOrthographicSize(std::max(viewBox.width, viewBox.height) / 200.0f);
  camera = cam;
}

void StageCamera::SetActive(bool active) {
  Camera* cam = camera.Get();
  if (!cam) return;
  if (active && !target) {
    target = std::make_shared<RenderTarget>(size, size, 4);
    cam->SetTargetTexture(target);
  }
  cam->GetGameObject().SetActive(active);
}

void StageCamera::Release() {
  SetActive(false);
  // The camera was given the target too, so it is detached before the reference here is dropped.
  if (Camera* cam = camera.Get()) cam->SetTargetTexture(nullptr);
  target.reset();
}

TexturePtr StageCamera::Read() const {
  if (!target) return nullptr;
  auto texture = std::make_shared<Texture>(target->Width(), target->Height());
  // Reading needs this target active; the caller's one is put back afterwards.
  RenderTarget* previous = RenderTarget::Active();
  RenderTarget::SetActive(target.get());
  texture->ReadPixels(Rect{0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())}, 0, 0);
  RenderTarget::SetActive(previous);
  // The pictures are stored without alpha; in memory they are opaque like their files.
  std::vector<Color32> pixels = texture->Pixels();
  for (Color32& p : pixels) p.a = 255;
  texture->SetPixels(pixels);
  texture->Apply();
  return texture;
}
