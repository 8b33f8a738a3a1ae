/*
 * Loads screens from templates, keeps track of which are shown, and steps back through them. Show
 * finds or copies a screen and calls its Show; ShowHidden lists a loaded screen as active and
 * starts its intro; Hide unlists it, and after any outro it is switched off and, unless it is a
 * root screen, destroyed. activeScreens holds the shown instances and screenStacks the names to go
 * back through, both with the top one first. Hide itself leaves screenStacks alone; the back
 * methods take names off it.
 */
#include "ui/UIScreenManager.h"

#include <algorithm>

#include "platform/input/Input.h"

using namespace platform;

namespace {
constexpr const char* INTRO_TRIGGER = "Intro";
constexpr const char* OUTRO_TRIGGER = "Outro";
constexpr const char* IDLE_OUTRO_STATE = "IdleOutro";

void EraseName(std::vector<std::string>& list, const std::string& name) {
  list.erase(std::remove(list.begin(), list.end(), name), list.end());
}
}  // namespace

void UIScreenManager::Awake() { instance = this; }

void UIScreenManager::Start() {
  if (!firstScreen.empty()) Show(firstScreen);
  HideOverlay();
}

void UIScreenManager::Update() {
  if (Input::BackPressed()) Back();
}

void UIScreenManager::OnDestroy() {
  // A newer manager may have taken over instance in its own Awake; that one must not be cleared
  // here.
  if (instance.Get() == this) instance.Reset();
}

GameObject* UIScreenManager::GetScreenTemplate(const std::string& screenName) {
  auto found = loadedTemplates.find(screenName);
  // A cached template that has since gone is looked up and loaded again.
  if (found != loadedTemplates.end() && found->second) return found->second.Get();
  const std::string path = screenTemplateLocation + "/" + screenName;
  // A missing screen template is an ordinary "no such screen": stay silent.
  if (!Templates::Exists(path)) return nullptr;
  GameObject* loaded = Templates::Load(path);
  if (!loaded) return nullptr;
  loadedTemplates[loaded->Name()] = loaded;
  return loaded;
}

AScreen* UIScreenManager::LoadedScreen(const std::string& screenName) const {
  auto found = loadedScreens.find(screenName);
  if (found == loadedScreens.end()) return nullptr;
  AScreen* screen = found->second.Get();
  // A screen whose destruction is pending is already gone as far as the stack goes.
  if (!screen || screen->IsDestroyRequested() || screen->GetGameObject().IsDestroyRequested()) return nullptr;
  return screen;
}

AScreen* UIScreenManager::TopScreen() const {
  for (const auto& screen : activeScreens)
    if (screen) return screen.Get();
  return nullptr;
}

void UIScreenManager::Show(const std::string& screenName) {
  if (GetActiveScreen(screenName)) return;
  GameObject* screenTemplate = GetScreenTemplate(screenName);
  if (!screenTemplate || !uiRoot) return;
  // Root screens survive hiding, so a later Show reuses the instance; a screen still in its outro
  // is found here as well.
  if (AScreen* kept = LoadedScreen(screenName)) {
    kept->Show();
    return;
  }
  // Copy under an inactive holder so that no hook runs before the screen is shown.
  GameObject* holder = GameObject::Create("ScreenHolder");
  holder->SetActive(false);
  GameObject* object = GameObject::Instantiate(screenTemplate, holder);
  // Switched off before it leaves the holder, otherwise it could become active under uiRoot.
  object->SetActive(false);
  object->SetParent(uiRoot.Get(), false);
  Object::Destroy(holder);
  Transform& t = object->GetTransform();
  t.SetLocalScale({1, 1, 1});
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(Quat{1, 0, 0, 0});
  // GetActiveScreen and Remove look screens up by object name, so it must equal the key in
  // loadedScreens.
  object->SetName(screenName);

  AScreen* screen = object->GetComponent<AScreen>();
  if (!screen) {
    Log::Warning("Screen template has no screen component: " + screenName);
    Object::Destroy(object);
    return;
  }
  // Must be registered before the screen's Show runs, because ShowHidden acts only on a screen
  // that LoadedScreen can find.
  loadedScreens[screenName] = screen;
  EraseName(loadedScreenNames, screenName);
  loadedScreenNames.push_back(screenName);
  screen->Show();
}

void UIScreenManager::ShowHidden(const std::string& screenName) {
  if (GetActiveScreen(screenName) || !GetScreenTemplate(screenName) || !uiRoot) return;
  AScreen* screen = LoadedScreen(screenName);
  if (!screen) return;
  // The steps below hide, destroy or send back other screens, whose code may also take this one
  // away; keep shows whether it still exists.
  Ref<AScreen> keep = screen;
  if (!screen->IsModal()) ClearScreen();
  if (screen->IsRootScreen()) ClearStacks(screenName);
  if (!keep) return;
  // Keeps the name from being listed twice: with C, B, A on the stack, showing B as an ordinary
  // screen gives B, C, A.
  EraseName(screenStacks, screenName);
  if (screen->IsSwitch()) {
    AScreen* top = TopScreen();
    if (top && top->IsSwitch()) top->OnBack();
  }
  if (!keep) return;
  // Listed before the intro is triggered; an outro still running for this screen sees the entry
  // and gives up.
  activeScreens.insert(activeScreens.begin(), keep);
  screenStacks.insert(screenStacks.begin(), screenName);
  screen->GetGameObject().SetActive(true);
  if (auto* animator = screen->GetComponent<Animator>()) animator->SetTrigger(INTRO_TRIGGER);
}

void UIScreenManager::ClearScreen() {
  while (!activeScreens.empty()) {
    AScreen* first = activeScreens.front().Get();
    // Hide finds a screen by name, so an entry that is no longer the instance loaded under its
    // name is just dropped.
    if (!first || LoadedScreen(first->ScreenName()) != first) {
      activeScreens.erase(activeScreens.begin());
      continue;
    }
    first->Hide();
    // A subclass's Hide may keep the screen listed; never loop on it.
    if (!activeScreens.empty() && activeScreens.front().Get() == first) activeScreens.erase(activeScreens.begin());
  }
}

void UIScreenManager::ClearStacks(const std::string& screenName) {
  screenStacks.clear();
  for (size_t i = 0; i < loadedScreenNames.size();) {
    const std::string name = loadedScreenNames[i];
    AScreen* screen = name == screenName ? nullptr : LoadedScreen(name);
    if (!screen) {
      ++i;
      continue;
    }
    DestroyScreen(screen);
    // DestroyScreen does not touch loadedScreenNames, so the name goes here; i stays put, as the
    // next name has moved into its place.
    loadedScreenNames.erase(loadedScreenNames.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void UIScreenManager::DestroyScreen(AScreen* screen) {
  Remove(screen);
  Object::Destroy(&screen->GetGameObject());
}

void UIScreenManager::Hide(const std::string& screenName) { Hide(screenName, nullptr); }

void UIScreenManager::Hide(const std::string& screenName, std::function<void()> hideCallback) {
  AScreen* screen = LoadedScreen(screenName);
  if (!screen) return;
  // Unlisted at once, before the outro: DelayHideScene takes a listed screen as shown again and
  // would stop at its first check.
  activeScreens.erase(std::remove_if(activeScreens.begin(), activeScreens.end(),
                                     [&](const Ref<AScreen>& s) { return s.Get() == screen; }),
                      activeScreens.end());
  GameObject& object = screen->GetGameObject();
  if (object.GetComponent<Animator>()) {
    StartRoutine(DelayHideScene(Ref<GameObject>(&object), std::move(hideCallback)));
    return;
  }
  object.SetActive(false);
  Ref<AScreen> keep = screen;
  if (hideCallback) hideCallback();
  DestroyHidden(keep.Get());
}

bool UIScreenManager::IsListedActive(const AScreen* screen) const {
  return std::any_of(activeScreens.begin(), activeScreens.end(),
                     [&](const Ref<AScreen>& s) { return s.Get() == screen; });
}

void UIScreenManager::DestroyHidden(AScreen* screen) {
  // A screen that the hide callback has shown again is in use: it stays.
  if (!screen || screen->IsRootScreen() || IsListedActive(screen)) return;
  DestroyScreen(screen);
}

// Takes its arguments by value because the routine lives on over later frames, after Hide has
// returned.
Routine UIScreenManager::DelayHideScene(Ref<GameObject> panelObject, std::function<void()> hideCallback) {
  if (!panelObject) co_return;
  Ref<Animator> animator = panelObject->GetComponent<Animator>();
  Ref<AScreen> screen = panelObject->GetComponent<AScreen>();
  animator->SetTrigger(OUTRO_TRIGGER);
  for (;;) {
    // With the object or its animator gone, the routine ends without running hideCallback.
    if (!panelObject || !animator) co_return;
    // Shown again while its outro ran: the screen stays, the hide is abandoned.
    if (screen && IsListedActive(screen.Get())) co_return;
    // Checked once per frame; the screen's state machine must reach IdleOutro after Outro, as the
    // one from UIAnimations::ScreenController does, or the screen is never switched off.
    if (animator->CurrentStateName(0) == IDLE_OUTRO_STATE) break;
    co_await NextFrame{};
  }
  panelObject->SetActive(false);
  if (hideCallback) hideCallback();
  DestroyHidden(screen.Get());
}

bool UIScreenManager::IsVisible(const std::string& screenName) const {
  return std::any_of(activeScreens.begin(), activeScreens.end(),
                     [&](const Ref<AScreen>& s) { return s && s->ScreenName() == screenName; });
}

AScreen* UIScreenManager::GetActiveScreen(const std::string& screenName) const {
  for (const auto& screen : activeScreens)
    if (screen && screen->GetGameObject().Name() == screenName) return screen.Get();
  return nullptr;
}

void UIScreenManager::Back() {
  if (AScreen* top = TopScreen()) top->OnBack();
}

// The last name stays on the stack. With B, A on it, B is hidden, and only after its outro is its
// name erased and A shown. If B is not loaded, Hide returns early and the stack stays as it is.
void UIScreenManager::BackHidden() {
  if (screenStacks.size() <= 1) return;
  Ref<UIScreenManager> self = this;
  const std::string hidden = screenStacks.front();
  // By the end of an outro other screens may have come on top: the entry taken off is the
  // hidden screen's own, never whatever is first by then.
  Hide(hidden, [self, hidden] {
    if (!self) return;
    EraseName(self->screenStacks, hidden);
    if (!self->screenStacks.empty()) self->Show(self->screenStacks.front());
  });
}

void UIScreenManager::ExecuteHideCallback() {
  if (screenStacks.size() <= 1) return;
  screenStacks.erase(screenStacks.begin());
  Show(screenStacks.front());
}

// Brings the named screen to the front and goes back from there: with C, B, A and the name B, the
// stack becomes B, C, A, then B is hidden and C shown. An empty or unknown name, or the one
// already first, makes it a plain step back.
void UIScreenManager::ForceBackHidden(const std::string& screenName) {
  if (screenStacks.size() < 2) return;
  if (!screenName.empty()) {
    auto found = std::find(screenStacks.begin(), screenStacks.end(), screenName);
    auto p = found - screenStacks.begin();
    if (found != screenStacks.end() && p > 0) {
      screenStacks.erase(found);
      screenStacks.insert(screenStacks.begin(), screenName);
      if (static_cast<size_t>(p) < activeScreens.size()) {
        Ref<AScreen> moved = activeScreens[static_cast<size_t>(p)];
        activeScreens.erase(activeScreens.begin() + p);
        activeScreens.insert(activeScreens.begin(), moved);
      }
    }
  }
  BackHidden();
}

// The screen's names in screenStacks and loadedScreenNames stay.
void UIScreenManager::Remove(AScreen* uiScreen) {
  if (!uiScreen) return;
  auto found = loadedScreens.find(uiScreen->GetGameObject().Name());
  // Only the entry of this very instance: a newer screen of the same name stays.
  if (found != loadedScreens.end() && (found->second.Get() == uiScreen || !found->second)) loadedScreens.erase(found);
  activeScreens.erase(std::remove_if(activeScreens.begin(), activeScreens.end(),
                                     [&](const Ref<AScreen>& s) { return s.Get() == uiScreen; }),
                      activeScreens.end());
}

void UIScreenManager::ShowOverlay() {
  if (!overlay) return;
  // As the last sibling it covers the screens already there.
  overlay->SetAsLastSibling();
  overlay->SetActive(true);
}

void UIScreenManager::HideOverlay() {
  if (overlay) overlay->SetActive(false);
}
