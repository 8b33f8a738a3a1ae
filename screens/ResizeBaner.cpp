/*
 * Lifts a bottom-anchored element by the height of the banner on show. Awake stores the laid-out
 * height and Resize starts from that stored value each time, so repeated calls do not add up.
 * Resize runs on enabling, on OnBanner while enabled, and from LateUpdate when the banner's height
 * differs from the one last applied.
 */
#include "screens/ResizeBaner.h"

#include "coloring_ui/AdManager.h"
#include "platform/widgets/Widgets.h"

using namespace platform;

void ResizeBaner::Awake() {
  Component::Awake();
  if (auto* rect = GetComponent<RectTransform>()) yPos = rect->AnchoredPosition().y;
}

void ResizeBaner::OnEnable() {
  Component::OnEnable();
  Resize();
  if (listening) return;
  Ref<ResizeBaner> self(this);
  token = AdManager::OnBanner.Add([self] {
    if (ResizeBaner* element = self.Get()) element->Resize();
  });
  listening = true;
}

void ResizeBaner::OnDisable() {
  if (listening) AdManager::OnBanner.Remove(token);
  listening = false;
  Component::OnDisable();
}

Vec2 ResizeBaner::Position(float laidOut, int screenPixels, float bannerPixels) {
  // On a screen 2400 pixels high, a 150-pixel banner lifts by 1920 / 2400 × 150 = 120 units; a
  // screen height of 0 gives no lift instead of a division by zero.
  const float lift = screenPixels > 0 ? ReferenceScreen::HEIGHT / static_cast<float>(screenPixels) * bannerPixels
                                      : 0.0f;
  return {0, laidOut + lift};
}

float ResizeBaner::ShownBannerHeight() {
  // A hidden banner (the gallery hides it) covers nothing: the element stays at its place.
  AdManager* ads = AdManager::StoredInstance();
  return ads && ads->bannerView && ads->bannerView->IsShowing() ? ads->GetBannerHeight() : 0.0f;
}

void ResizeBaner::Resize() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  appliedBanner = ShownBannerHeight();
  rect->SetAnchoredPosition(Position(yPos, Display::PixelHeight(), appliedBanner));
}

void ResizeBaner::LateUpdate() {
  // Hiding or showing a banner raises no event; follow it here.
  if (ShownBannerHeight() != appliedBanner) Resize();
}
