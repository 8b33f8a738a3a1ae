/*
 * Fills the freestyle strip once from a JSON palettes file and can shift the strip to make room
 * for a banner.
 */
#include "coloring_ui/FreestyleColors.h"

#include "coloring_ui/AdManager.h"
#include "coloring_ui/FreeColor.h"
#include "platform/io/IO.h"
#include "platform/widgets/Widgets.h"

using namespace platform;

void FreestyleColors::Awake() {
  // Kept as a fixed base, so repeated ResizeBanner calls don't add up.
  if (auto* rect = GetComponent<RectTransform>()) positionY = rect->AnchoredPosition().y;
}

void FreestyleColors::Start() {
  if (std::optional<std::string> text = Resources::ReadText(colorsJson)) BuildSwatches(*text);
  // Removes this component, not its object, whether or not the file could be read.
  Object::Destroy(this);
}

int FreestyleColors::BuildSwatches(const std::string& json) {
  std::optional<RootObject> read = RootObject::Parse(json);
  if (!read) return 0;
  palettes = std::move(*read);
  GameObject* swatch = colorTemplate.Get();
  GameObject* into = parent.Get();
  if (!swatch || !into) return 0;
  int made = 0;
  for (const Palette& palette : palettes.palettes) {
    for (const std::string& color : palette.colors) {
      GameObject* copy = GameObject::Instantiate(swatch, into);
      copy->SetActive(true);
      if (auto* free = copy->GetComponent<FreeColor>()) free->Init(color);
      ++made;
    }
  }
  return made;
}

void FreestyleColors::ResizeBanner(float kofSize) {
  AdManager* ads = AdManager::StoredInstance();
  const float banner = ads ? ads->GetBannerHeight() : 0.0f;
  // With positionY 100, a banner of 50 and kofSize 2, y becomes 100 + 100 - 15 = 185.
  if (auto* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vec2{0, positionY + banner * kofSize - 15});
}
