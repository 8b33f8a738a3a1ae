/*
 * Builds one text label per marker once the artwork is loaded, then keeps the labels in step with
 * the camera. Initialize leads through AdjustCanvas to Populate, which reads the view box, markers
 * and region records of SVGManager, so those must be filled first. After that the camera's events
 * drive it: a change of visible width shows or hides labels, and movement and stopping shift their
 * common parent in depth. Look-ups by region id walk numbersGO and pass over labels already
 * removed.
 */
#include "engine/NumbersManager.h"

#include <cmath>
#include <string>

#include "engine/ColoringCamera.h"
#include "engine/LabelNudges.h"
#include "engine/SVGManager.h"
#include "platform/anim/Anim.h"
#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"

using namespace platform;

void NumbersManager::OnEnable() {
  SVGManager* manager = SVGManager::Instance();
  ColoringCamera* cam = manager->cam.Get();
  if (!cam) return;
  // The listeners hold a Ref, not a bare pointer, so an event that arrives after this object is
  // destroyed does nothing.
  Ref<NumbersManager> self(this);
  movedToken = cam->OnCameraMoved.Add([self] {
    if (self) self->UpLayer();
  });
  stopToken = cam->OnStop.Add([self] {
    if (self) self->DownLayer();
  });
  // Tokens only mean something to the camera that issued them, so that camera is kept for
  // OnDisable.
  subscribedCam = cam;
}

void NumbersManager::OnDisable() {
  if (ColoringCamera* cam = subscribedCam.Get()) {
    cam->OnCameraMoved.Remove(movedToken);
    cam->OnStop.Remove(stopToken);
  }
  if (ColoringCamera* cam = widthCam.Get()) cam->OnCameraOrthoSizeChange.Remove(widthToken);
  subscribedCam = nullptr;
  widthCam = nullptr;
}

void NumbersManager::Update() {
  if (Input::GetMouseButtonUp(0)) DownLayer();
}

void NumbersManager::Initialize() { AdjustCanvas(); }

void NumbersManager::AdjustCanvas() {
  const Rect& vb = SVGManager::Instance()->viewBox;
  canvasSize = {vb.width, vb.height};
  // The width cancels out: 512 / 100 / 512 gives 0.01, as for any positive width. The other branch
  // avoids dividing by zero.
  const float scale = canvasSize.x > 0 ? vb.width / SVG_UNITS_PER_WORLD_UNIT / canvasSize.x
                                       : 1 / SVG_UNITS_PER_WORLD_UNIT;
  GetTransform().SetLocalScale({scale, scale, scale});
  SVGManager::Instance()->SetLoadingText("Drawing numbers...");
  Populate();
}

namespace {
// Weak, so it keeps no font alive; once the font is gone it locks to null and the next font counts
// as new.
std::weak_ptr<Font> lastReadied;  // the font whose digits ReadyDigits rendered last
}  // namespace

void NumbersManager::ReadyDigits(const FontPtr& font) {
  const FontPtr used = font ? font : Font::Default();
  if (!used) return;
  for (char32_t digit = U'0'; digit <= U'9'; ++digit) used->GetGlyph(digit);
  lastReadied = used;
}

bool NumbersManager::ReadyLabelDigits() const {
  const GameObject* label = numberTextReference.Get();
  const auto* text = label ? label->GetComponent<TextLabel>() : nullptr;
  const FontPtr font = text ? text->UsedFont() : nullptr;
  // CreateScene takes true to mean that this frame's warm-up step is used up, so false must mean
  // no work was done.
  if (!font || font == lastReadied.lock()) return false;
  ReadyDigits(font);
  return true;
}

void NumbersManager::Populate() {
  numbers = SVGManager::Instance()->numbers;
  // Slots match `numbers` by index, and stay empty when there is no template.
  numbersGO.assign(numbers.size(), nullptr);
  GameObject* parent = container.Get();
  const GameObject* label = numberTextReference.Get();
  const std::vector<Vec2> nudges = label ? LabelNudges(numbers) : std::vector<Vec2>();
  for (size_t i = 0; i < numbers.size() && label; ++i) {
    const SVGNumber& n = numbers[i];
    const Vec2 offset = nudges[i];
    GameObject* go = GameObject::Instantiate(label, parent);
    auto* reference = go->GetComponent<NumberReference>();
    if (!reference) reference = go->AddComponent<NumberReference>();
    numbersGO[i] = reference;
    reference->Id = n.shapeNameCount;
    go->SetName("n_" + std::to_string(n.shapeNameCount) + "_c" + std::to_string(n.baseColorID));
    // A world position, unlike the box size below, which is in view-box units and shrinks with the
    // canvas scale.
    go->GetTransform().SetPosition({n.coords.x + offset.x, n.coords.y + offset.y, 0});
    go->SetActive(false);  // until the rule below has seen the view
    if (auto* text = go->GetComponent<TextLabel>()) {
      // Colour ids count from 0 but players see them from 1: region 12 with colour 0 is named
      // "n_12_c0" and reads "1".
      text->SetText(std::to_string(n.baseColorID + 1));
      text->SetBoxSize(n.size);
    }
  }
  if (parent) parent->SetName("numbers_(" + std::to_string(numbers.size()) + ")");
  if (ColoringCamera* cam = mainCamera.Get()) {
    // Dropping the earlier listener first keeps a repeated Populate from leaving two.
    if (ColoringCamera* old = widthCam.Get()) old->OnCameraOrthoSizeChange.Remove(widthToken);
    Ref<NumbersManager> self(this);
    widthToken = cam->OnCameraOrthoSizeChange.Add([self](float width) {
      if (self) self->UpdateNumbersAppearance(width);
    });
    widthCam = cam;
  }
  CheckNumbersInUse();
  // Numbers follow the rule from the first frame, not only after the first zoom.
  if (ColoringCamera* cam = mainCamera.Get()) UpdateNumbersAppearance(cam->GetCameraPixelWidth());
}

// A box 30 units wide is 0.3 world units: shown at a view width of 20 (limit 0.24), hidden at 30
// (limit 0.36). A label without text counts as width 0.
void NumbersManager::UpdateNumbersAppearance(float width) {
  for (const Ref<NumberReference>& reference : numbersGO) {
    NumberReference* r = reference.Get();
    if (!r || r->GetGameObject().IsDestroyRequested()) continue;
    const auto* text = r->GetComponent<TextLabel>();
    const float labelWidth = text ? text->BoxSize().x / SVG_UNITS_PER_WORLD_UNIT : 0.0f;
    r->GetGameObject().SetActive(labelWidth > 0.012f * width);
  }
}

void NumbersManager::CheckNumbersInUse() {
  const auto& records = SVGManager::Instance()->scObjects;
  for (const Ref<NumberReference>& reference : numbersGO) {
    NumberReference* r = reference.Get();
    if (!r) continue;
    // A region id doubles as the index of its record, so it is range-checked before the cast.
    const bool known = r->Id >= 0 && static_cast<size_t>(r->Id) < records.size();
    if (!known || records[static_cast<size_t>(r->Id)].done) Object::Destroy(&r->GetGameObject());
  }
}

void NumbersManager::DestroyNumber(int i) {
  // Every label of the region goes, should the artwork place two for one region.
  while (GameObject* go = GetNumberBuId(i)) Object::Destroy(go);
}

GameObject* NumbersManager::GetNumberBuId(int id) const {
  for (const Ref<NumberReference>& reference : numbersGO) {
    NumberReference* r = reference.Get();
    if (r && r->Id == id && !r->GetGameObject().IsDestroyRequested()) return &r->GetGameObject();
  }
  return nullptr;
}

void NumbersManager::Pulse(int id) {
  GameObject* label = GetNumberBuId(id);
  if (!label) return;
  // A second tap during a swell starts again from normal size instead of growing from a
  // half-finished one.
  Tweener::Cancel(label);
  label->GetTransform().SetLocalScale({1, 1, 1});
  // The label may be destroyed during the 0.12 s swell, so the shrink back checks a Ref first.
  Tweener::Scale(label, {1.45f, 1.45f, 1}, 0.12f).SetEase(Ease::OutQuad).OnComplete([label = Ref<GameObject>(label)] {
    if (label) Tweener::Scale(label.Get(), {1, 1, 1}, 0.2f).SetEase(Ease::InOutQuad);
  });
}

void NumbersManager::UpLayer() {
  // Line art sits at depth -0.5, so -1 puts the labels in front and 0 behind. Moving the parent
  // carries them all, and also sets its x and y to 0.
  if (GameObject* c = container.Get()) c->GetTransform().SetPosition({0, 0, -1});
}

void NumbersManager::DownLayer() {
  if (GameObject* c = container.Get()) c->GetTransform().SetPosition({0, 0, 0});
}
