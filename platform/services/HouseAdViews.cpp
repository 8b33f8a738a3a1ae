/*
 * Builds the pictures of the three house adverts from widgets: a banner strip, an interstitial
 * card and a video card. Each function makes its own canvas, fills it and returns the root object,
 * which the caller must destroy to take the advert off the screen. Presses reach the caller
 * through the callbacks it passes in; a press closes nothing by itself. The video view also
 * carries a countdown component that moves its bar and reports the end of the video once.
 */
#include "platform/services/detail/HouseAdViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

namespace platform {

namespace {

// Anchors are fractions of the parent with y pointing up, so offsets from TOP are negative to go
// down into the card.
constexpr Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0};

// The canvas outlives scene loads, so an advert stays up while the game changes scenes. No scene
// change cleans it up either: the holder of the returned root has to destroy it.
GameObject* PersistentCanvas(const char* name, int sortingOrder) {
  Canvas* canvas = WidgetBuilder::CreateCanvas(name, sortingOrder);
  GameObject* root = &canvas->GetGameObject();
  GameObject::DontDestroyOnLoad(root);
  return root;
}

/// A small "Ad" tag, as every advert carries one.
void AdBadge(GameObject* parent, Vec2 anchor, Vec2 offset) {
  UIImage* badge = WidgetBuilder::CreateImage(parent, "AdBadge", anchor, {76, 44}, Style::WARNING, 10, offset);
  UIText* text = WidgetBuilder::CreateText(&badge->GetGameObject(), "Text", "Ad", 30, Style::TEXT_ON_COLOR, CENTER,
                                           {76, 44});
  text->wrap = false;
}

/// Overlapping discs in the game's colours: the picture of every house advert.
void ArtDiscs(GameObject* parent, float size) {
  static const Color COLORS[] = {Style::PRIMARY, Style::ACCENT, Style::SUCCESS,
                                 Style::WARNING, Style::DANGER, Style::PRIMARY_DARK};
  for (int i = 0; i < 6; ++i) {
    // 1.0472 radians is 60 degrees, so the six discs close a full ring. Their centres lie 0.22 of
    // the size from the middle and from each neighbour, less than the 0.42 diameter, hence the
    // overlap. For size 620 that is 136 against 260, and the picture is about 533 wide.
    const float angle = static_cast<float>(i) * 1.0472f;
    const Vec2 at{std::cos(angle) * size * 0.22f, std::sin(angle) * size * 0.22f};
    WidgetBuilder::CreateImage(parent, "Disc" + std::to_string(i), CENTER, {size * 0.42f, size * 0.42f},
                               Style::WithAlpha(COLORS[i], 0.85f), Style::RADIUS_PILL, at);
  }
}

// Sits 24 units inside the card's top right corner. It only runs `onClose`; taking the view down
// is left to that callback.
Button* CloseButton(GameObject* card, std::function<void()> onClose) {
  Button* close = WidgetBuilder::CreateButton(card, "AdClose", "\u00D7", Style::TEXT_SECONDARY, {1, 1},
                                              {Style::TOUCH_TARGET, Style::TOUCH_TARGET}, {-24, -24});
  close->onClick.Add(std::move(onClose));
  return close;
}

void Scrim(GameObject* root, const Color& color) {
  UIImage* scrim = WidgetBuilder::CreateImage(root, "Scrim", CENTER, {0, 0}, color);
  // The image is created with no size; stretching is what makes it cover the whole canvas.
  scrim->GetRectTransform().Stretch();
}

/// Counts the video down in unscaled time and pays once.
class VideoCountdown : public Component {
 public:
  float remaining = 3;
  bool paid = false;
  // Runs once, when the time is up. Destroying the root earlier takes this component with it, so a
  // video closed before its end pays nothing.
  std::function<void()> onFinished;
  // Both widgets are looked up and checked on each update, so the countdown still runs and pays
  // without them.
  Ref<UIText> label;
  Ref<RectTransform> bar;
  // Full length of the video, the divisor for the bar. Must be set together with `remaining`, or
  // the bar starts at the wrong place.
  float total = 3;

 protected:
  void Update() override {
    // After paying, the label and the full bar stay as they are until the view is closed.
    if (paid) return;
    // Unscaled time keeps the video running while the game's own time is slowed or stopped.
    remaining -= Time::UnscaledDeltaTime();
    if (UIText* text = label.Get())
      text->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, remaining)))));
    if (RectTransform* fill = bar.Get()) {
      // With a total of 3 and 0.75 left, 1 - 0.25 gives a bar filled to 0.75. A total of 0 would
      // divide by zero, so it counts as full at once.
      const float done = total > 0 ? std::clamp(1 - remaining / total, 0.0f, 1.0f) : 1.0f;
      fill->SetAnchors({0, 0}, {done, 1});
    }
    if (remaining > 0) return;
    // Set before the callback runs, so that no later update can pay a second time.
    paid = true;
    if (UIText* text = label.Get()) text->SetText("Reward earned!");
    if (onFinished) onFinished();
  }
};

}  // namespace

GameObject* HouseAdViews::Banner(float heightPixels, int sortingOrder, std::function<void()> onPress) {
  GameObject* root = PersistentCanvas("LocalAdBanner", sortingOrder);
  // The layout works in reference units while the height comes in pixels. At 1.5 pixels per unit,
  // a 150 pixel banner becomes 100 units high. The lower limit of 1 keeps a display height of 0
  // out of the conversion, whose result is a divisor.
  const float scale = ReferenceScreen::PixelsPerUnit(static_cast<float>(std::max(1, Display::PixelHeight())));
  const float height = heightPixels / scale;
  Button* strip = WidgetBuilder::CreateButton(root, "Banner", "", Style::SURFACE, BOTTOM, {0, height});
  auto* stripRect = strip->GetComponent<RectTransform>();
  // The anchors span the bottom edge from left to right, so a width delta of 0 means the full
  // screen width; the height comes from the size delta alone.
  stripRect->SetAnchors({0, 0}, {1, 0});
  stripRect->SetSizeDelta({0, height});
  // Keeps the strip at its full size while pressed, so it does not shrink away from the screen
  // edges.
  strip->tints.pressedScale = 1;
  if (auto* face = strip->GetComponent<UIImage>()) {
    face->cornerRadius = 0;
    face->shadow = Style::ShadowSoft();
  }
  // The callback is copied here because the Open button below takes the original by move. Both
  // therefore do the same thing.
  strip->onClick.Add(onPress);
  GameObject* s = &strip->GetGameObject();
  const float icon = height * 0.7f;
  WidgetBuilder::CreateImage(s, "Icon", {0, 0.5f}, {icon, icon}, Style::PRIMARY, icon * 0.25f, {height * 0.2f, 0});
  // The text starts 0.15 of the height past the icon: at height 100 the icon covers 20 to 90 and
  // the text begins at 105. Change both offsets together.
  UIText* text = WidgetBuilder::CreateText(s, "Message", "Huefill Mandalas \u2014 new pictures every week",
                                           height * 0.32f, Style::TEXT_PRIMARY, {0, 0.5f}, {620, height * 0.8f},
                                           {height * 0.35f + icon, 0});
  text->alignment = TextAlign::MiddleLeft;
  Button* open = WidgetBuilder::CreateButton(s, "AdAction", "Open", Style::ACCENT, {1, 0.5f}, {220, height * 0.62f},
                                             {-24, 0});
  open->onClick.Add(std::move(onPress));
  AdBadge(s, {1, 1}, {-8, -8});
  return root;
}

// Both callbacks only report presses, and the card stays up until the caller destroys the root.
GameObject* HouseAdViews::Interstitial(int sortingOrder, std::function<void()> onClose,
                                       std::function<void()> onAction) {
  GameObject* root = PersistentCanvas("LocalAdInterstitial", sortingOrder);
  Scrim(root, Color(0.09f, 0.07f, 0.13f, 0.82f));
  UIImage* card = WidgetBuilder::CreatePanel(root, "Card", CENTER, {920, 1380});
  card->shadow = Style::ShadowDialog();
  GameObject* c = &card->GetGameObject();
  // The blocks are placed by fixed offsets from the card's top: the picture takes 40 to 800, the
  // title begins at 840 and the body at 950. A change in one height means moving the blocks below
  // it.
  UIImage* art = WidgetBuilder::CreateImage(c, "Art", TOP, {840, 760}, Style::PRIMARY_LIGHT, Style::RADIUS_MEDIUM,
                                            {0, -40});
  ArtDiscs(&art->GetGameObject(), 620);
  WidgetBuilder::CreateText(c, "Title", "Stained Glass pack", Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP, {820, 100},
                            {0, -840});
  WidgetBuilder::CreateText(c, "Body", "Forty luminous windows to colour, free in Huefill.", Style::FONT_BODY,
                            Style::TEXT_SECONDARY, TOP, {800, 140}, {0, -950});
  Button* action = WidgetBuilder::CreateButton(c, "AdAction", "Take a look", Style::SUCCESS, BOTTOM,
                                               {640, Style::BUTTON_HEIGHT}, {0, 60});
  action->onClick.Add(std::move(onAction));
  CloseButton(c, std::move(onClose));
  // Top left, as the close button takes the top right corner.
  AdBadge(c, {0, 1}, {24, -24});
  return root;
}

// The end of the video does not close the card: `onFinished` reports the reward, and `onClose`
// follows only when the player presses the close button, before or after that.
GameObject* HouseAdViews::Video(float seconds, int sortingOrder, std::function<void()> onFinished,
                                std::function<void()> onClose) {
  GameObject* root = PersistentCanvas("LocalAdVideo", sortingOrder);
  Scrim(root, Color(0.05f, 0.04f, 0.08f, 0.92f));
  UIImage* card = WidgetBuilder::CreatePanel(root, "Card", CENTER, {920, 1200});
  card->shadow = Style::ShadowDialog();
  GameObject* c = &card->GetGameObject();
  UIImage* art = WidgetBuilder::CreateImage(c, "Art", TOP, {840, 700}, Style::Darken(Style::PRIMARY_DARK, 0.3f),
                                            Style::RADIUS_MEDIUM, {0, -40});
  ArtDiscs(&art->GetGameObject(), 560);
  UIText* label = WidgetBuilder::CreateText(c, "Countdown", "", Style::FONT_TITLE, Style::TEXT_PRIMARY, TOP, {820, 100},
                                            {0, -790});
  UIImage* track = WidgetBuilder::CreateImage(c, "Track", TOP, {760, 28}, Style::SURFACE_MUTED, Style::RADIUS_PILL,
                                              {0, -920});
  UIImage* fill = WidgetBuilder::CreateImage(&track->GetGameObject(), "Fill", {0, 0.5f}, {0, 0}, Style::ACCENT,
                                             Style::RADIUS_PILL);
  // The fill starts with no width at the left end of the track. The countdown then moves only the
  // right anchor, which works because the zero size delta below leaves the size entirely to the
  // anchors.
  fill->GetRectTransform().SetAnchors({0, 0}, {0, 1});
  fill->GetRectTransform().SetPivot({0, 0.5f});
  fill->GetRectTransform().SetSizeDelta({0, 0});
  fill->GetRectTransform().SetAnchoredPosition({0, 0});
  WidgetBuilder::CreateText(c, "Body", "Watch to the end to earn your reward.", Style::FONT_BODY, Style::TEXT_SECONDARY,
                            TOP, {800, 90}, {0, -990});
  CloseButton(c, std::move(onClose));
  AdBadge(c, {0, 1}, {24, -24});
  // Placed on the root so that it ends with the view.
  auto* countdown = root->AddComponent<VideoCountdown>();
  countdown->remaining = countdown->total = seconds;
  countdown->onFinished = std::move(onFinished);
  countdown->label = label;
  countdown->bar = &fill->GetRectTransform();
  // Shows the first number before the first update has run, rounded up as the countdown does: 2.5
  // seconds reads "Reward in 3".
  label->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(seconds))));
  return root;
}

}  // namespace platform
