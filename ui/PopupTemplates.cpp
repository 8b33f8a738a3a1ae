/*
 * Builds the alert popup's object tree and the caution sign in code, and registers both builders
 * under the names PopupManager asks for. BuildCanvasPopup lays out the backdrop, the box and its
 * rows; PopupManager::Show later finds these parts by name and position, so the two must change
 * together. CautionSprite computes the sign pixel by pixel from distances to simple shapes, with
 * Coverage turning each distance into a soft edge.
 */
#include "ui/PopupTemplates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

using namespace platform;

namespace {
constexpr float BOX_WIDTH = 900;
constexpr float BOX_PADDING = Style::SPACE_XL;
constexpr float SIGN_SIZE = 150;
constexpr float BUTTON_HEIGHT = Style::BUTTON_HEIGHT;
constexpr int CAUTION_PIXELS = 192;
// Drawn above every screen canvas.
constexpr int POPUP_SORTING_ORDER = 1000;

GameObject* Widget(const char* name, GameObject* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<RectTransform>();
  return object;
}

// The text fills its parent, so the caller sizes the parent; the object is called Text because
// Show looks for Title/Text and Middle/Message/Text.
UIText* Label(GameObject* parent, float fontSize, const Color& color) {
  GameObject* object = Widget("Text", parent);
  object->GetComponent<RectTransform>()->Stretch();
  auto* text = object->AddComponent<UIText>();
  text->fontSize = fontSize;
  text->SetColor(color);
  return text;
}

void BuildCanvasPopup(GameObject& root) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>()->sortingOrder = POPUP_SORTING_ORDER;

  GameObject* alpha = Widget("Alpha", &root);
  alpha->GetComponent<RectTransform>()->Stretch();
  alpha->AddComponent<UIImage>()->SetColor(Style::SCRIM);

  GameObject* layer = Widget("Popup", &root);
  layer->GetComponent<RectTransform>()->Stretch();

  GameObject* box = Widget("Popup", layer);
  box->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {BOX_WIDTH, 600});
  auto* boxImage = box->AddComponent<UIImage>();
  boxImage->SetColor(Style::SURFACE);
  boxImage->cornerRadius = Style::RADIUS_LARGE;
  boxImage->shadow = Style::ShadowDialog();
  auto* column = box->AddComponent<VerticalLayoutGroup>();
  column->padding = {BOX_PADDING, BOX_PADDING, BOX_PADDING, BOX_PADDING};
  column->spacing = Style::SPACE_L;
  column->controlChildWidth = true;
  column->childAlignment = ChildAlignment::Center;
  column->fitContent = true;

  GameObject* titleRow = Widget("Title", box);
  titleRow->GetComponent<RectTransform>()->SetSizeDelta({BOX_WIDTH - 2 * BOX_PADDING, 96});
  UIText* title = Label(titleRow, Style::FONT_TITLE, Style::TEXT_PRIMARY);
  title->wrap = false;

  GameObject* middle = Widget("Middle", box);
  middle->GetComponent<RectTransform>()->SetSizeDelta({BOX_WIDTH - 2 * BOX_PADDING, 220});
  auto* row = middle->AddComponent<HorizontalLayoutGroup>();
  row->spacing = Style::SPACE_M;
  row->childAlignment = ChildAlignment::Center;
  GameObject* sign = Widget("Sign", middle);
  sign->GetComponent<RectTransform>()->SetSizeDelta({SIGN_SIZE, SIGN_SIZE});
  GameObject* signImage = Widget("Image", sign);
  signImage->GetComponent<RectTransform>()->Stretch();
  auto* signPicture = signImage->AddComponent<UIImage>();
  signPicture->preserveAspect = true;
  signPicture->raycastTarget = false;
  GameObject* messageRow = Widget("Message", middle);
  // What is left of the row once the sign and one gap are taken off: 900 less both paddings, 150
  // and SPACE_M.
  messageRow->GetComponent<RectTransform>()->SetSizeDelta(
      {BOX_WIDTH - 2 * BOX_PADDING - SIGN_SIZE - Style::SPACE_M, 220});
  UIText* message = Label(messageRow, Style::FONT_BODY, Style::TEXT_SECONDARY);
  message->alignment = TextAlign::MiddleLeft;

  GameObject* actions = Widget("Actions", box);
  actions->GetComponent<RectTransform>()->SetSizeDelta({BOX_WIDTH - 2 * BOX_PADDING, BUTTON_HEIGHT});
  auto* buttons = actions->AddComponent<HorizontalLayoutGroup>();
  buttons->spacing = Style::SPACE_M;
  buttons->childAlignment = ChildAlignment::Center;

  // Must stay the first child of Actions, and its label the first child of the button:
  // PopupManager reads both by index.
  GameObject* button = Widget("Button", actions);
  button->GetComponent<RectTransform>()->SetSizeDelta({360, BUTTON_HEIGHT});
  auto* buttonImage = button->AddComponent<UIImage>();
  buttonImage->cornerRadius = Style::RADIUS_PILL;
  buttonImage->shadow = Style::ShadowSoft();
  button->AddComponent<Button>();
  UIText* buttonText = Label(button, Style::FONT_BUTTON, Style::TEXT_ON_COLOR);
  buttonText->wrap = false;
  buttonText->SetText("OK");
}

// Signed distance from p to the triangle (a, b, c); negative inside.
float TriangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Distance to the nearest point of one edge: t is the projection of p on it, and the clamp keeps
  // that point between the corners. The corners must be distinct, since a zero-length edge would
  // divide by zero.
  auto edge = [&](Vec2 from, Vec2 to) {
    Vec2 e = to - from, w = p - from;
    float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    return glm::length(w - e * t);
  };
  float d = std::min({edge(a, b), edge(b, c), edge(c, a)});
  auto side = [&](Vec2 from, Vec2 to) { return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x); };
  float ab = side(a, b), bc = side(b, c), ca = side(c, a);
  // p is inside when it lies on the same side of all three edges; accepting both signs makes the
  // winding order of the corners irrelevant.
  bool inside = (ab <= 0 && bc <= 0 && ca <= 0) || (ab >= 0 && bc >= 0 && ca >= 0);
  return inside ? -d : d;
}

// A ramp one pixel wide across the outline: a distance of -0.5 or less gives 1, 0 gives 0.5, and
// 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// An amber warning triangle with rounded corners and a white exclamation mark.
SpritePtr CautionSprite() {
  const int n = CAUTION_PIXELS;
  auto texture = std::make_shared<Texture>(n, n);
  const float rounding = n * 0.08f;
  // The corners are pulled in because the outline is later pushed out by rounding: with n = 192
  // rounding is 15.36, the tip sits at y = 157.44 and the rounded tip reaches 172.8, which is 0.9
  // n. The tip has the larger y, so row 0 is at the foot of the sign.
  const Vec2 a{n * 0.5f, n * 0.9f - rounding}, b{n * 0.92f - rounding, n * 0.12f + rounding * 0.6f},
      c{n * 0.08f + rounding, n * 0.12f + rounding * 0.6f};
  const Color32 amber{255, 176, 32, 255};
  std::vector<Color32> pixels(static_cast<size_t>(n * n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float triangle = Coverage(TriangleDistance(p, a, c, b) - rounding);
      // The bar: a rounded segment; the dot: a disc.
      Vec2 top{n * 0.5f, n * 0.68f}, bottom{n * 0.5f, n * 0.47f};
      // t picks the nearest point on the bar's axis, 0 at the bottom and 1 at the top, so both
      // ends come out round.
      float t = std::clamp((p.y - bottom.y) / (top.y - bottom.y), 0.0f, 1.0f);
      float bar = Coverage(glm::length(p - (bottom + (top - bottom) * t)) - n * 0.05f);
      float dot = Coverage(glm::length(p - Vec2{n * 0.5f, n * 0.3f}) - n * 0.055f);
      float mark = std::max(bar, dot);
      // Blends towards white by mark: the blue channel 32 at mark 0.5 gives 16 + 127.5 = 143.5,
      // rounded to 144. Opacity comes from the triangle alone.
      auto mix = [&](uint8_t colour) { return static_cast<uint8_t>(std::lround(colour * (1 - mark) + 255 * mark)); };
      pixels[static_cast<size_t>(y * n + x)] = Color32(mix(amber.r), mix(amber.g), mix(amber.b),
                                                       static_cast<uint8_t>(std::lround(255 * triangle)));
    }
  texture->SetPixels(pixels);
  texture->SetFilter(FilterMode::Bilinear);
  return Sprite::Create(texture, Rect{0, 0, static_cast<float>(n), static_cast<float>(n)}, {0.5f, 0.5f}, 100);
}

void BuildCaution(GameObject& root) {
  root.AddComponent<RectTransform>()->SetSizeDelta({SIGN_SIZE, SIGN_SIZE});
  auto* image = root.AddComponent<UIImage>();
  image->sprite = CautionSprite();
  image->preserveAspect = true;
}
}  // namespace

void RegisterPopupTemplates() {
  // These names must equal PopupManager's TEMPLATE_PATH and CAUTION_SPRITE_PATH.
  Templates::Register("PopUp/CanvasPopup", BuildCanvasPopup);
  Templates::Register("PopUp/caution", BuildCaution);
}
