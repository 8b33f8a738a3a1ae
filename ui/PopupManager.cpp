/*
 * Shows one popup from start to finish: Show copies the template, fills its rows and adds a button
 * for each action, and Hide shrinks the box and destroys the copy. The copy carries a PopupKeeper
 * that owns the manager, so a caller may drop its own pointer after Show. The notice timer and the
 * button handlers hold the manager weakly, so they do not prolong its life. The closing flag lets
 * the first close win over later presses.
 */
#include "ui/PopupManager.h"

#include "core/Utils.h"
#include "platform/anim/Anim.h"
#include "platform/widgets/Widgets.h"

using namespace platform;

namespace {
// Holds the manager for as long as its popup object exists.
class PopupKeeper : public Component {
 public:
  std::shared_ptr<PopupManager> manager;
};

// Gives null when the start, the path or the component is absent, so Show can skip a part the
// template lacks.
template <class T>
T* ComponentAt(GameObject* from, const char* path) {
  GameObject* object = from ? from->Find(path) : nullptr;
  return object ? object->GetComponent<T>() : nullptr;
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

// The constructor is private, which rules out make_shared here; shared_from_this in Show needs a
// shared_ptr to own the object already.
std::shared_ptr<PopupManager> PopupManager::Create() { return std::shared_ptr<PopupManager>(new PopupManager()); }

std::array<Color, 2> PopupManager::GetColor(ColorCode code) {
  switch (code) {
    case ColorCode::CC_ORANGE:
      return {SVG::Utils::GetColorFromHex("#FFD300ff"), SVG::Utils::GetColorFromHex("#FF5F00ff")};
    case ColorCode::CC_RED:
      return {SVG::Utils::GetColorFromHex("#FF0069FF"), SVG::Utils::GetColorFromHex("#FF3400FF")};
    case ColorCode::CC_GREEN:
    default:
      return {SVG::Utils::GetColorFromHex("#05e400ff"), SVG::Utils::GetColorFromHex("#10570dff")};
  }
}

void PopupManager::Show(Popup _popup, bool isAlphaNeeded) {
  GameObject* popupObject = Templates::Instantiate(TEMPLATE_PATH);
  if (!popupObject) return;
  popupObject->SetAsLastSibling();
  popupObject->GetTransform().SetLocalScale({1, 1, 1});
  popupObject->AddComponent<PopupKeeper>()->manager = shared_from_this();

  popup = std::move(_popup);
  closing = false;
  GameObject* box = popupObject->Find("Popup/Popup");
  if (!box) {
    Log::Error("Popup template has no box at Popup/Popup");
    Object::Destroy(popupObject);
    return;
  }
  gPopup = box;
  title = ComponentAt<UIText>(box, "Title/Text");
  message = ComponentAt<UIText>(box, "Middle/Message/Text");
  signImage = ComponentAt<UIImage>(box, "Middle/Sign/Image");
  buttonsParent = box->Find("Actions");
  // The first child of Actions serves as the pattern for the buttons: it is switched off here, and
  // AddButton switches each copy on.
  buttonTemplate = buttonsParent && buttonsParent->ChildCount() > 0 ? buttonsParent->Child(0) : nullptr;
  SetActive(buttonTemplate.Get(), false);

  box->GetTransform().SetLocalScale(Vec3(CLOSED_SCALE));
  Tweener::Scale(box, {1, 1, 1}, ANIMATION_SECONDS).SetEase(Ease::OutBack);

  if (signImage) {
    if (popup.signType == SignType::Caution) {
      GameObject* caution = Templates::Load(CAUTION_SPRITE_PATH);
      UIImage* cautionImage = caution ? caution->GetComponent<UIImage>() : nullptr;
      if (cautionImage) signImage->sprite = cautionImage->sprite;
    } else if (popup.signType == SignType::None) {
      SetActive(signImage->GetGameObject().Parent(), false);
    }
  }

  // The backdrop is still drawn; it just stops taking touches.
  if (!isAlphaNeeded)
    if (UIImage* backdrop = ComponentAt<UIImage>(popupObject, "Alpha")) backdrop->raycastTarget = false;

  if (message) {
    GameObject* row = message->GetGameObject().Parent();
    if (popup.message.empty()) {
      SetActive(row, false);
    } else {
      SetActive(row, true);
      message->SetText(popup.message);
    }
  }
  if (title) {
    title->SetText(popup.title);
    title->GetGameObject().SetActive(!popup.title.empty());
  }

  if (popup.popupActions.empty()) {
    SetActive(buttonsParent.Get(), false);
    // The delayed call may come after the manager is gone, so it locks a weak pointer; if closing
    // has already begun, its Hide returns at once.
    std::weak_ptr<PopupManager> weak = weak_from_this();
    Tweener::DelayedCall(
        NOTICE_SECONDS,
        [weak] {
          if (auto self = weak.lock()) self->Hide();
        },
        popupObject);
    return;
  }
  SetActive(buttonsParent.Get(), true);
  for (const PopupAction& action : popup.popupActions) AddButton(action);
}

void PopupManager::AddButton(const PopupAction& action) {
  if (!buttonTemplate || !buttonsParent) return;
  GameObject* button = GameObject::Instantiate(buttonTemplate.Get(), buttonsParent.Get());
  button->SetActive(true);
  if (auto* image = button->GetComponent<UIImage>()) image->SetColor(GetColor(action.colorCode)[1]);
  if (GameObject* label = button->Child(0))
    if (auto* text = label->GetComponent<UIText>()) text->SetText(action.name);
  if (auto* control = button->GetComponent<Button>()) {
    std::weak_ptr<PopupManager> weak = weak_from_this();
    std::function<void()> callback = action.action;
    control->onClick.Add([weak, callback] {
      auto self = weak.lock();
      if (!self || self->closing) return;
      // closing is still false while the callback runs, so a callback may call Hide itself; the
      // Hide after it then does nothing.
      if (callback) callback();
      self->Hide();
    });
  }
}

void PopupManager::Hide() {
  if (!gPopup || closing) return;
  closing = true;
  GameObject* layer = gPopup->Parent();
  // From the box the way up is the layer, then the canvas root; destroying the root also takes the
  // backdrop and the keeper with it.
  Ref<GameObject> popupObject = layer && layer->Parent() ? layer->Parent() : layer;
  Tweener::Scale(gPopup.Get(), Vec3(CLOSED_SCALE), ANIMATION_SECONDS).SetEase(Ease::InBack).OnComplete([popupObject] {
    if (popupObject) Object::Destroy(popupObject.Get());
  });
}
