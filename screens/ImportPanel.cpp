/*
 * Shows the importer's progress and outcome on a card that is brought up to date each frame.
 * Update polls the importer while it is busy; the outcome arrives through the OnImported event, is
 * stored, and is shown once the importer is idle. Both end in Show, which compares with the
 * current state so that unchanged text and colour are not set again. A successful import also
 * switches the gallery's category.
 */
#include "screens/ImportPanel.h"

#include <algorithm>
#include <cmath>

#include "library/GalleryManager.h"
#include "library/OwnPictures.h"
#include "screens/GalleryScreen.h"
#include "ui/ScreenNames.h"
#include "ui/UIScreenManager.h"

using namespace platform;

namespace {
constexpr Vec2 TOP{0.5f, 1.0f};
// Below the title bars, so the back and menu buttons stay visible.
constexpr Vec2 CARD_SIZE{960, 210}, CARD_OFFSET{0, -190};
constexpr float TEXT_WIDTH = CARD_SIZE.x - 120, TEXT_HEIGHT = 110;
// The bar eases towards the work's fraction: steps of the work arrive in jumps.
constexpr float BAR_EASE_PER_SECOND = 8;

// Runs after the last graphic is built; one added later would keep its own touch setting.
void NoTouch(GameObject& root) {
  for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) graphic->raycastTarget = false;
}
}  // namespace

ImportPanel* ImportPanel::Create() {
  if (ImportPanel* existing = StoredInstance()) return existing;
  Canvas* canvas = WidgetBuilder::CreateCanvas("ImportPanel", SORTING_ORDER);
  GameObject* root = &canvas->GetGameObject();
  root->SetActive(false);
  UIImage* cardImage = WidgetBuilder::CreatePanel(root, "Card", TOP, CARD_SIZE, CARD_OFFSET);
  GameObject* c = &cardImage->GetGameObject();
  UIImage* stripe = WidgetBuilder::CreateImage(c, "Accent", {0, 0.5f}, {16, CARD_SIZE.y - 60}, Style::PRIMARY,
                                               Style::RADIUS_PILL, {30, 0});
  UIText* text = WidgetBuilder::CreateText(c, "Text", "", Style::FONT_BODY, Style::TEXT_PRIMARY, {0.5f, 1.0f},
                                           {TEXT_WIDTH, TEXT_HEIGHT}, {10, -24});
  text->alignment = TextAlign::MiddleLeft;
  UIImage* track = WidgetBuilder::CreateImage(c, "Bar", {0.5f, 0.0f}, {CARD_SIZE.x - 120, 28}, Style::SURFACE_MUTED,
                                              Style::RADIUS_PILL, {10, 36});
  UIImage* fill = WidgetBuilder::CreateImage(&track->GetGameObject(), "Fill", {0, 0.5f}, {0, 0}, Style::PRIMARY,
                                             Style::RADIUS_PILL);
  fill->GetRectTransform().Stretch();
  NoTouch(*root);
  auto* panel = root->AddComponent<ImportPanel>();
  panel->card = c;
  panel->label = text;
  panel->bar = &track->GetGameObject();
  panel->barFill = &fill->GetRectTransform();
  panel->accent = stripe;
  c->SetActive(false);
  root->SetActive(true);
  return panel;
}

void ImportPanel::Awake() {
  SingletonPersistent<ImportPanel>::Awake();
  // A duplicate leaves before subscribing; listening stays false, so its OnDestroy does not remove
  // a token it never got.
  if (IsDuplicate()) return;
  // The handler goes through a Ref, so a call after the panel's end finds null and does nothing.
  Ref<ImportPanel> self(this);
  importedToken = PictureImporter::OnImported.Add([self](HDWallpaper* added, const std::string& text) {
    if (ImportPanel* panel = self.Get()) panel->OnImported(added, text);
  });
  listening = true;
}

void ImportPanel::OnDestroy() {
  if (listening) PictureImporter::OnImported.Remove(importedToken);
  listening = false;
  SingletonPersistent<ImportPanel>::OnDestroy();
}

void ImportPanel::OnImported(HDWallpaper* added, const std::string& text) {
  message = text;
  messageGood = added != nullptr;
  // The time runs down only while the importer is idle, so an outcome that arrives during further
  // work still gets its full time afterwards, unless a later outcome replaces it.
  messageLeft = MESSAGE_SECONDS;
  GalleryManager* gallery = GalleryManager::StoredInstance();
  if (!added || !gallery) return;
  gallery->currentCategory = OwnPictures::CATEGORY;
  if (UIScreenManager* screens = UIScreenManager::Instance())
    if (auto* grid = dynamic_cast<GalleryScreen*>(screens->GetActiveScreen(ScreenNames::GALLERY_SCREEN)))
      grid->UpdateCategories();
}

void ImportPanel::Update() {
  GalleryManager* gallery = GalleryManager::StoredInstance();
  const PictureImporter* importer = gallery ? gallery->Importer() : nullptr;
  if (importer && importer->Busy()) {
    const float target = importer->Progress();
    // Covers 8 times the frame time of the remaining gap: at 0.05 s, going from 0 towards 0.5, the
    // step gives 0.2. The inner min stops frames longer than 0.125 s from overshooting. The outer
    // one lets the bar drop at once when a new target lies lower, as from 0.9 to 0.1.
    shownDone = std::min(
        target, shownDone + (target - shownDone) * std::min(1.0f, BAR_EASE_PER_SECOND * Time::UnscaledDeltaTime()));
    // The number follows the target itself, so it can run ahead of the easing bar.
    const int percent = static_cast<int>(std::lround(target * 100));
    Show("Making an artwork of " + importer->Current() + "… " + std::to_string(percent) + " %", true, shownDone,
         Style::PRIMARY);
    return;
  }
  shownDone = 0;
  if (messageLeft > 0) {
    messageLeft -= Time::UnscaledDeltaTime();
    Show(message, false, 0, messageGood ? Style::SUCCESS : Style::DANGER);
    return;
  }
  Show({}, false, 0, Style::PRIMARY);
}

void ImportPanel::Show(const std::string& text, bool working, float done, const Color& tint) {
  GameObject* c = card.Get();
  if (!c) return;
  if (text.empty()) {
    if (c->ActiveSelf()) c->SetActive(false);
    shown.clear();
    return;
  }
  if (!c->ActiveSelf()) c->SetActive(true);
  if (text != shown)
    if (UIText* t = label.Get()) t->SetText(text);
  shown = text;
  if (UIImage* a = accent.Get(); a && a->GetColor() != tint) a->SetColor(tint);
  if (GameObject* b = bar.Get(); b && b->ActiveSelf() != working) {
    b->SetActive(working);
    // Without the bar the line has the whole card.
    if (UIText* t = label.Get())
      t->GetRectTransform().SetSizeDelta({TEXT_WIDTH, working ? TEXT_HEIGHT : CARD_SIZE.y - 48});
  }
  // The track is 840 wide, so the minimum of 0.04 leaves a fill of 33.6, a little longer than its
  // height of 28.
  if (RectTransform* f = barFill.Get(); f && working) f->SetAnchors({0, 0}, {std::max(0.04f, done), 1});
}
