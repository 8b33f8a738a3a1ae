/*
 * Builds widgets as objects with components already set up in the game's look. Make creates each
 * placed or stretched object with its RectTransform first; CreateRect and CreateStretched position
 * it, and the image, text and control builders stack on those two. Composite controls make their
 * child objects before the control component goes on the outer object, then the component is given
 * the children it drives. Sibling order matters, since later siblings draw over earlier ones. No
 * state is kept between calls.
 */
#include "platform/widgets/WidgetBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"

namespace platform {

namespace {
// Hands the RectTransform back through `rt`, which is output only, so callers may pass it
// uninitialised.
GameObject* Make(GameObject* parent, const std::string& name, RectTransform*& rt) {
  GameObject* go = GameObject::Create(name, parent);
  rt = go->AddComponent<RectTransform>();
  return go;
}
}  // namespace

Canvas* WidgetBuilder::CreateCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* WidgetBuilder::CreateRect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                                         Vec2 offset) {
  RectTransform* rt;
  Make(parent, name, rt);
  rt->Place(anchor, size, offset);
  return rt;
}

RectTransform* WidgetBuilder::CreateStretched(GameObject* parent, const std::string& name, Vec4 margins) {
  RectTransform* rt;
  Make(parent, name, rt);
  rt->Stretch(margins);
  return rt;
}

UIImage* WidgetBuilder::CreateImage(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                                    const Color& color, float radius, Vec2 offset) {
  RectTransform* rt = CreateRect(parent, name, anchor, size, offset);
  UIImage* image = rt->GetGameObject().AddComponent<UIImage>();
  image->SetColor(color);
  image->cornerRadius = radius;
  return image;
}

UIImage* WidgetBuilder::CreatePanel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
  // The colour and radius given here are only a start: ApplyCard runs on the finished image, so
  // whatever it sets wins.
  UIImage* image = CreateImage(parent, name, anchor, size, Style::SURFACE, Style::RADIUS_LARGE, offset);
  Style::ApplyCard(*image);
  return image;
}

UIText* WidgetBuilder::CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                                  const Color& color, Vec2 anchor, Vec2 size, Vec2 offset) {
  RectTransform* rt = CreateRect(parent, name, anchor, size, offset);
  UIText* t = rt->GetGameObject().AddComponent<UIText>();
  t->SetText(text);
  t->fontSize = fontSize;
  t->SetColor(color);
  return t;
}

Button* WidgetBuilder::CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                                    const Color& fill, Vec2 anchor, Vec2 size, Vec2 offset) {
  UIImage* face = CreateImage(parent, name, anchor, size, fill, Style::RADIUS_PILL, offset);
  Style::ApplyButtonFace(*face, fill);
  GameObject& go = face->GetGameObject();
  // The label is inset by SPACE_M at the left and right only and keeps the full height of the
  // face.
  RectTransform* textRect = CreateStretched(&go, "Text", {Style::SPACE_M, 0, Style::SPACE_M, 0});
  UIText* text = textRect->GetGameObject().AddComponent<UIText>();
  text->SetText(label);
  Style::ApplyButtonLabel(*text);
  // The Button shares the object of the face, so GetGameObject() on the result gives the whole
  // button and not its label.
  return go.AddComponent<Button>();
}

Toggle* WidgetBuilder::CreateToggle(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor,
                                    Vec2 size, Vec2 offset) {
  UIImage* back = CreateImage(parent, name, anchor, size, Style::SURFACE_MUTED, Style::RADIUS_PILL, offset);
  GameObject& go = back->GetGameObject();
  UIImage* check = CreateImage(&go, "Checkmark", {0.5f, 0.5f}, size, Style::PRIMARY, Style::RADIUS_PILL);
  // Stretching replaces the centred placement above with an inset of 6 units on each side: a 100
  // by 60 toggle gets an 88 by 48 mark.
  check->GetRectTransform().Stretch({6, 6, 6, 6});
  // Pointer hits pass through the mark to the image on the toggle's own object.
  check->raycastTarget = false;
  // Made after the check mark, so the label is a later sibling and draws on top of it.
  RectTransform* labelRect = CreateStretched(&go, "Label", {Style::SPACE_M, 0, Style::SPACE_M, 0});
  UIText* text = labelRect->GetGameObject().AddComponent<UIText>();
  text->SetText(label);
  text->fontSize = Style::FONT_BODY;
  text->wrap = false;
  text->SetColor(Style::TEXT_PRIMARY);
  Toggle* toggle = go.AddComponent<Toggle>();
  toggle->graphic = check;
  // The graphic is assigned before the state, so the check mark is already known when the toggle
  // is set to off.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

Slider* WidgetBuilder::CreateSlider(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
  UIImage* track = CreateImage(parent, name, anchor, size, Style::SURFACE_MUTED, Style::RADIUS_PILL, offset);
  GameObject& go = track->GetGameObject();
  RectTransform* fillArea = CreateStretched(&go, "Fill Area");
  // The anchor and size passed here are placeholders that the setters below replace.
  UIImage* fill = CreateImage(&fillArea->GetGameObject(), "Fill", {0, 0.5f}, {0, 0}, Style::PRIMARY,
                              Style::RADIUS_PILL);
  fill->raycastTarget = false;
  fill->GetRectTransform().SetPivot({0.5f, 0.5f});
  // Both x anchors at 0 with a zero size delta make a fill of no width at the left edge, while the
  // y anchors 0 to 1 keep it as high as the track.
  fill->GetRectTransform().SetAnchors({0, 0}, {0, 1});
  fill->GetRectTransform().SetSizeDelta({0, 0});
  // Position comes last because it is measured from the pivot and anchors changed above.
  fill->GetRectTransform().SetAnchoredPosition({0, 0});
  RectTransform* handleArea = CreateStretched(&go, "Handle Slide Area");
  // The knob stands out over the track: a track 20 high gets a knob of 32.
  float knob = size.y * 1.6f;
  UIImage* handle = CreateImage(&handleArea->GetGameObject(), "Handle", {0, 0.5f}, {knob, 0}, Style::SURFACE,
                                Style::RADIUS_PILL);
  handle->shadow = Style::ShadowSoft();
  handle->GetRectTransform().SetAnchors({0, 0}, {0, 1});
  handle->GetRectTransform().SetPivot({0.5f, 0.5f});
  // The y anchors already stretch the handle to the track's height, so only the difference is
  // added: 20 + (32 - 20) = 32, which makes the knob square. The x anchors coincide, so there the
  // delta is the whole width.
  handle->GetRectTransform().SetSizeDelta({knob, knob - size.y});
  handle->GetRectTransform().SetAnchoredPosition({0, 0});
  Slider* slider = go.AddComponent<Slider>();
  slider->fillRect = &fill->GetRectTransform();
  slider->handleRect = &handle->GetRectTransform();
  // Set after both rectangles are assigned, so the slider has its fill and handle when it takes
  // its first value.
  slider->SetValueWithoutNotify(0);
  return slider;
}

ScrollView* WidgetBuilder::CreateScrollView(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                                            Vec2 offset) {
  RectTransform* root = CreateRect(parent, name, anchor, size, offset);
  GameObject& go = root->GetGameObject();
  // The viewport catches drags between rows, so it has an invisible image.
  RectTransform* viewport = CreateStretched(&go, "Viewport");
  // The mask clips the viewport's own graphics and everything below it, so rows scrolled past the
  // edge are cut off.
  viewport->GetGameObject().AddComponent<RectMask>();
  viewport->GetGameObject().AddComponent<UIImage>()->SetColor(Color::Clear());
  RectTransform* content = CreateRect(&viewport->GetGameObject(), "Content", {0.5f, 1}, {0, size.y});
  // Anchored to both top corners, the content takes the viewport's width. The pivot stays at the
  // top centre from CreateRect, so a greater height extends it downwards.
  content->SetAnchors({0, 1}, {1, 1});
  // Both y anchors are 1, so the y delta is the actual height: a view 600 high starts with content
  // 600 high.
  content->SetSizeDelta({0, size.y});
  content->SetAnchoredPosition({0, 0});
  ScrollView* scroll = go.AddComponent<ScrollView>();
  scroll->viewport = viewport;
  scroll->content = content;
  return scroll;
}

ListView* WidgetBuilder::CreateListView(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                                        Vec2 offset) {
  ScrollView* scroll = CreateScrollView(parent, name, anchor, size, offset);
  // The list goes on the same object as the ScrollView, so either component can be reached from
  // the other.
  return scroll->GetGameObject().AddComponent<ListView>();
}

}  // namespace platform
