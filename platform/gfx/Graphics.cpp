#include "platform/gfx/Graphics.h"


#include "platform/core/ApiCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/detail/DrawBatcher.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/Renderer.h"
#include "platform/io/AtomicFile.h"

namespace platform {

namespace {
struct GraphicsState {
  bool batching = true;
  int lastDrawCalls = 0;
  size_t lastBytesUploaded = 0;
  unsigned attachGeneration = 0;
  Event<> renderScreen;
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
}  // namespace

Event<>& Graphics::OnRenderScreen() { return S().renderScreen; }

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
  batcher.ResetStats();
  uint64_t order = 0;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (size_t i = 0; i < scene->RootCount(); ++i) SyncObject(scene->Root(i), order);

  std::vector<Camera*> cameras = Camera::AllActive();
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

void Graphics::SetBatching(bool enabled) { S().batching = enabled; }
bool Graphics::Batching() { return S().batching; }
int Graphics::DrawCallsLastFrame() { return S().lastDrawCalls; }
size_t Graphics::BytesUploadedLastFrame() { return S().lastBytesUploaded; }

std::shared_ptr<Texture> Graphics::CaptureScreen() {
  GfxDevice* device = GfxDevice::Current();
  if (!device) return nullptr;
  RenderTarget& screen = device->ScreenTarget();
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
