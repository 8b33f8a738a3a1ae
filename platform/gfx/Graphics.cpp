#include "platform/gfx/Graphics.h"

#include "platform/core/ApiCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"
#include "platform/core/Mesh.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/detail/DrawBatcher.h"
#include "platform/io/AtomicFile.h"

namespace platform {

namespace {
// What a camera drew with: the same view of unchanged items gives the same picture.
struct CameraView {
  const Camera* camera = nullptr;
  Mat4 viewProj{1.0f};
  uint32_t cullingMask = 0;
  Color background;
  CameraClear clear = CameraClear::SolidColor;
  int width = 0, height = 0;
  bool operator==(const CameraView&) const = default;
};

struct GraphicsState {
  bool batching = true;
  int lastDrawCalls = 0;
  size_t lastBytesUploaded = 0;
  unsigned attachGeneration = 0;
  Event<> prepareScreen, renderScreen;
  // What the last walk over every renderer saw; a change of any asks for another.
  uint64_t hierarchySeen = 0, additionsSeen = ~0ull, materialsSeen = ~0ull;
  std::vector<Scene*> scenesSeen;
  // What the last drawn frame showed.
  bool redrawRequested = true, lastDrawn = false;
  uint64_t framesDrawn = 0, texturesSeen = ~0ull;
  bool batchingSeen = true;
  std::vector<CameraView> viewsSeen;
};
GraphicsState& S() { return EngineState<GraphicsState>(); }

// Pre-order walk of every scene, inactive objects included (their renderers must hide).
void SyncObject(GameObject* object, uint64_t& order) {
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (c->IsDestroyed()) continue;
    if (auto* r = dynamic_cast<Renderer*>(c)) r->SyncDrawItem(order++);
  }
  for (size_t i = 0; i < object->ChildCount(); ++i) SyncObject(object->Child(i), order);
}

// Brings the draw items up to date: only the renderers that queued themselves, unless the
// draw order or a shared material may have changed, which takes a walk over every scene.
void SyncRenderers(GraphicsState& s) {
  const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  const DrawBatcher& batcher = DrawBatcher::Instance();
  const bool walk = HierarchyVersion() != s.hierarchySeen || batcher.Additions() != s.additionsSeen ||
                    Material::UnobservedChanges() != s.materialsSeen || scenes != s.scenesSeen;
  if (!walk) {
    for (Renderer* r : Renderer::TakeQueued()) r->SyncDrawItem();
    return;
  }
  s.hierarchySeen = HierarchyVersion();
  s.additionsSeen = batcher.Additions();
  s.materialsSeen = Material::UnobservedChanges();
  s.scenesSeen = scenes;
  Renderer::ClearQueue();
  uint64_t order = 0;
  for (Scene* scene : scenes)
    for (size_t i = 0; i < scene->RootCount(); ++i) SyncObject(scene->Root(i), order);
}

CameraView ViewOf(const Camera& camera) {
  return {&camera,
          camera.ProjectionMatrix() * camera.ViewMatrix(),
          camera.cullingMask,
          camera.backgroundColor,
          camera.clearFlags,
          camera.PixelWidth(),
          camera.PixelHeight()};
}

// Whether this frame would draw what the last drawn one did.
bool Unchanged(GraphicsState& s, const std::vector<Camera*>& cameras, std::vector<CameraView>& views) {
  bool same = !s.redrawRequested && s.framesDrawn > 0 && s.batchingSeen == s.batching &&
              Texture::Edits() == s.texturesSeen;
  const RenderTarget& screen = GfxDevice::Current()->ScreenTarget();
  views.push_back({nullptr, Mat4(1.0f), 0, Color(), CameraClear::Nothing, screen.Width(), screen.Height()});
  for (Camera* camera : cameras) {
    views.push_back(ViewOf(*camera));
    // A picture drawn into a texture is wanted now, by whoever set the camera up.
    if (camera->TargetTexture() || DrawBatcher::Instance().HasChanges(camera->OrderCache())) same = false;
  }
  return same && views == s.viewsSeen;
}
}  // namespace

Event<>& Graphics::OnPrepareScreen() { return S().prepareScreen; }
Event<>& Graphics::OnRenderScreen() { return S().renderScreen; }
void Graphics::RequestRedraw() { S().redrawRequested = true; }
bool Graphics::LastFrameDrawn() { return S().lastDrawn; }
uint64_t Graphics::FramesDrawn() { return S().framesDrawn; }

void Graphics::Attach(Engine& engine) {
  // Only the latest attachment draws, so attaching twice never draws twice.
  unsigned generation = ++engine.State<GraphicsState>().attachGeneration;
  engine.AddPhaseHandler(FramePhase::Render, [generation] {
    if (generation == S().attachGeneration) RenderFrame();
  });
}

void Graphics::RenderFrame() {
  GfxDevice* device = GfxDevice::Current();
  if (!device || !ApiCheck(Engine::Current() != nullptr, "Graphics::RenderFrame needs a running Engine")) return;
  GraphicsState& s = S();
  DrawBatcher& batcher = DrawBatcher::Instance();
  SyncRenderers(s);
  OnPrepareScreen().Invoke();

  std::vector<Camera*> cameras = Camera::AllActive();
  std::vector<CameraView> views;
  if (Unchanged(s, cameras, views)) {
    s.lastDrawn = false;
    s.lastBytesUploaded = 0;
    return;
  }
  s.redrawRequested = false;
  s.lastDrawn = true;
  ++s.framesDrawn;
  s.viewsSeen = std::move(views);
  s.batchingSeen = s.batching;
  s.texturesSeen = Texture::Edits();

  batcher.ResetStats();
  bool screenDrawn = false;
  for (Camera* camera : cameras) {
    if (!camera->TargetTexture()) screenDrawn = true;
    camera->Render(s.batching);
  }
  RenderTarget& screen = device->ScreenTarget();
  screen.BindForDrawing();
  if (!screenDrawn) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  OnRenderScreen().Invoke();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.lastDrawCalls = batcher.DrawCalls();
  s.lastBytesUploaded = batcher.BytesUploaded();
}

size_t Graphics::ReserveVertices(size_t vertices) { return DrawBatcher::Instance().Reserve(vertices); }
void Graphics::SetBatching(bool enabled) { S().batching = enabled; }
bool Graphics::Batching() { return S().batching; }
int Graphics::DrawCallsLastFrame() { return S().lastDrawCalls; }
size_t Graphics::BytesUploadedLastFrame() { return S().lastBytesUploaded; }

std::shared_ptr<Texture> Graphics::CaptureScreen() {
  GfxDevice* device = GfxDevice::Current();
  if (!device) return nullptr;
  RenderTarget& screen = device->ScreenTarget();
  // A swap leaves a window's back buffer undefined: the frame shown is drawn again to be read.
  if (!screen.HoldsPicture() && Engine::Current()) {
    RequestRedraw();
    RenderFrame();
  }
  auto texture = std::make_shared<Texture>(screen.Width(), screen.Height());
  RenderTarget* previous = RenderTarget::Active();
  RenderTarget::SetActive(&screen);
  texture->ReadPixels(Rect{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}, 0, 0);
  RenderTarget::SetActive(previous);
  texture->Apply();
  return texture;
}

bool Graphics::SaveScreenshot(const std::string& path) {
  auto texture = CaptureScreen();
  if (!texture) {
    Log::Error("Screenshot: no screen to capture");
    return false;
  }
  std::vector<uint8_t> png = texture->EncodeToPNG(false);
  if (png.empty()) return false;
  // A failed write (logged) leaves an earlier screenshot of that name whole.
  return AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace platform
