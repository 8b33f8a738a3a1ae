/*
 * Ties the canvases to the screen's prepare and render callbacks. The prepare step lays out and
 * builds the root canvases and asks for a redraw when Build reports true; the render step draws
 * what was built. Layout runs from parent to child, starting at root canvases whose size, in
 * screen mode, comes from the display.
 */
#include "platform/widgets/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Graphics.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Display.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/detail/CanvasRenderer.h"

namespace platform {

namespace {

struct UiState {
  unsigned attachGeneration = 0;
  EventToken prepareToken = 0, renderToken = 0;
};

// Order matters: an object's own rectangle is settled before its layout groups arrange, and both
// come before the children, which depend on the result. A root skips the anchor step because
// UpdateLayout handles its size. Inactive objects end the descent.
void LayoutNode(GameObject& object, bool isCanvasRoot) {
  if (!object.ActiveInHierarchy()) return;
  if (!isCanvasRoot)
    if (RectTransform* rt = object.GetComponent<RectTransform>()) rt->UpdateLayout();
  for (LayoutGroup* g : object.GetComponents<LayoutGroup>())
    if (g->Enabled() && !g->IsDestroyed()) g->Arrange();
  for (size_t i = 0; i < object.ChildCount(); ++i) LayoutNode(*object.Child(i), false);
}

}  // namespace

void UiSystem::Attach(Engine& engine) {
  EventSystem::Attach(engine);
  UiState& s = engine.State<UiState>();
  // The callbacks capture this number and do nothing once a later Attach has raised the counter,
  // in addition to the removal below. A token of 0 means nothing was registered yet.
  unsigned generation = ++s.attachGeneration;
  if (s.prepareToken) Graphics::OnPrepareScreen().Remove(s.prepareToken);
  if (s.renderToken) Graphics::OnRenderScreen().Remove(s.renderToken);
  // The canvases are gathered before anything is drawn, so that a frame whose canvases show
  // what they showed last time (and nothing else changed) is not drawn at all.
  s.prepareToken = Graphics::OnPrepareScreen().Add([generation] {
    if (generation != EngineState<UiState>().attachGeneration) return;
    UpdateLayout();
    if (CanvasRenderer::Instance().Build(Canvas::RootCanvases())) Graphics::RequestRedraw();
  });
  s.renderToken = Graphics::OnRenderScreen().Add([generation] {
    if (generation == EngineState<UiState>().attachGeneration) CanvasRenderer::Instance().DrawBuilt();
  });
}

void UiSystem::UpdateLayout() {
  for (Canvas* canvas : Canvas::RootCanvases()) {
    RectTransform* rt = canvas->GetGameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    if (canvas->mode == CanvasMode::Screen) {
      float s = canvas->ScaleFactor();
      // The height stays at the reference and only the width follows the display: 1080 pixels at
      // scale 0.5 give 2160 units.
      Vec2 size(static_cast<float>(Display::PixelWidth()) / s, canvas->referenceSize.y);
      rt->SetPivot({0.5f, 0.5f});
      rt->SetDrivenSize(true, size);
    }
    LayoutNode(canvas->GetGameObject(), true);
  }
}

void UiSystem::DrawCanvases() {
  UpdateLayout();
  CanvasRenderer::Instance().Draw(Canvas::RootCanvases());
}

int UiSystem::DrawCallsLastFrame() { return CanvasRenderer::Instance().DrawCalls(); }

}  // namespace platform
