/*
 * Drives one palette entry through its unselected, selected and done states. The ring's activity
 * is itself the record of selection, which IsSelected reads back, while `done` is a separate flag
 * that blocks further selection. A tap either selects the entry or, if it is already selected,
 * asks RemainingRegions for the next region; Select also swaps the screen's selected button and
 * tells SVGManager the new colour.
 */
#include "coloring_ui/PaletteButton.h"

#include <algorithm>

#include "coloring_ui/ColoringScreen.h"
#include "coloring_ui/RemainingRegions.h"
#include "core/ColorContrast.h"
#include "engine/SVGManager.h"
#include "platform/anim/Anim.h"
#include "ui/MusicManager.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {
void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class T>
GameObject* ObjectOf(const Ref<T>& part) {
  T* p = part.Get();
  return p ? &p->GetGameObject() : nullptr;
}
GameObject* ObjectOf(const Ref<GameObject>& object) { return object.Get(); }
}  // namespace

void PaletteButton::Setup(const Color& color, int id) {
  if (UIImage* disc = inner.Get()) disc->SetColor(color);
  // The check keeps the palette colour from here on; SetComplete reads it back for the ring after
  // the disc has turned grey.
  if (UIImage* mark = check.Get()) mark->SetColor(color);
  Show(ObjectOf(outer), false);
  Show(ObjectOf(check), false);
  Show(ObjectOf(finder), false);
  Show(ObjectOf(text), true);
  colorID = id;
  if (UIText* label = text.Get()) {
    label->SetText(std::to_string(id + 1));
    label->SetColor(ColorContrast::ReadableOn(color));
  }
  SetProgress(0);
}

void PaletteButton::Unselect() {
  if (!done) Show(ObjectOf(outer), false);
  Show(ObjectOf(finder), false);
}

void PaletteButton::SetRemaining(int regions) {
  UIText* label = remainingText.Get();
  if (!label) return;
  // The badge is the label's parent object, so hiding it takes the label along.
  GameObject* badge = label->GetGameObject().Parent();
  const bool shown = !done && regions > 0;
  if (badge) badge->SetActive(shown);
  if (shown) label->SetText(std::to_string(regions));
}

bool PaletteButton::IsSelected() const {
  GameObject* ring = ObjectOf(outer);
  return ring && ring->ActiveSelf();
}

void PaletteButton::SetComplete() {
  // Set before the calls below, because SetRemaining looks at it.
  done = true;
  if (UIImage* ring = outer.Get())
    if (UIImage* mark = check.Get()) ring->SetColor(mark->GetColor());
  if (UIImage* disc = inner.Get()) disc->SetColor(SVGManager::Instance()->gray);
  Show(ObjectOf(check), true);
  Show(ObjectOf(text), false);
  Show(ObjectOf(finder), false);
  SetRemaining(0);
  SetProgress(1);
}

void PaletteButton::SetProgress(float fraction) {
  // The right anchor carries the value: 0.25 puts it a quarter of the way across the parent.
  // Values outside 0..1 are clamped.
  if (RectTransform* fill = progressFill.Get()) fill->SetAnchors({0, 0}, {std::clamp(fraction, 0.0f, 1.0f), 1});
}

void PaletteButton::OnPointerClick(PointerEventData&) {
  MusicManager::Instance()->PlayClick();
  // A done button may still show its ring; it falls through to Select, which returns at once.
  if (IsSelected() && !done) {
    if (RemainingRegions* finderOfRegions = RemainingRegions::StoredInstance()) finderOfRegions->FindNext(colorID);
    return;
  }
  Select();
}

void PaletteButton::Select() {
  if (done || IsSelected()) return;
  UIScreenManager* manager = UIScreenManager::Instance();
  auto* screen = manager ? dynamic_cast<ColoringScreen*>(manager->GetActiveScreen("ColoringScreen")) : nullptr;
  if (screen) {
    // The old button must drop its ring before selectedBtn is overwritten, or two rings would stay
    // lit.
    if (PaletteButton* previous = screen->selectedBtn.Get()) previous->Unselect();
    screen->selectedBtn = this;
  }
  Show(ObjectOf(outer), true);
  Show(ObjectOf(finder), true);
  // A short pop tells the finger which colour it took.
  GameObject& self = GetGameObject();
  // A running tween would fight the scale set next, so it is cancelled first.
  Tweener::Cancel(&self);
  self.GetTransform().SetLocalScale({0.88f, 0.88f, 1});
  Tweener::Scale(&self, {1, 1, 1}, 0.18f).SetEase(Ease::OutBack);
  SVGManager::Instance()->UpdateCurrentColor(colorID);
}

void PaletteButton::Nudge() {
  GameObject& self = GetGameObject();
  Tweener::Cancel(&self);
  self.GetTransform().SetLocalScale({1, 1, 1});
  // The shrink back starts when the swell completes, and the Ref guards against the button having
  // been destroyed meanwhile.
  Tweener::Scale(&self, {1.18f, 1.18f, 1}, 0.12f).SetEase(Ease::OutQuad).OnComplete([self = Ref<GameObject>(&self)] {
    if (self) Tweener::Scale(self.Get(), {1, 1, 1}, 0.22f).SetEase(Ease::OutBack);
  });
}
