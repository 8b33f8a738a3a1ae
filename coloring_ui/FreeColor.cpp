/*
 * Paints a swatch from a hex colour and, when pressed, makes that colour the freestyle colour held
 * by SVGManager.
 */
#include "coloring_ui/FreeColor.h"

#include "core/Utils.h"
#include "engine/SVGManager.h"

using namespace platform;

void FreeColor::Init(const std::string& _color) {
  myColor = SVG::Utils::GetColorFromHex("#" + _color);
  if (UIImage* image = GetComponent<UIImage>()) image->SetColor(myColor);
  Deactivate();
}

void FreeColor::OnClick() {
  if (UIImage* mark = active.Get()) mark->GetGameObject().SetActive(true);
  SVGManager* manager = SVGManager::Instance();
  manager->freestyleColor = myColor;
  // Pressing the current swatch again just renews its mark and colour, without a second
  // activation.
  if (manager->currentFreeColor() != this) manager->ActivateFreeColor(this);
}

void FreeColor::Deactivate() {
  if (UIImage* mark = active.Get()) mark->GetGameObject().SetActive(false);
}
