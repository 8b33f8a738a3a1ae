#pragma once
// The screen stack of one scene: creates screens from templates, shows and hides them,
// keeps the back stack and turns the back key into a back step.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "ui/AScreen.h"

/// One per scene. Screens are made from the templates at screenTemplateLocation + "/" +
/// name and live under uiRoot; the manager owns them. Main thread only.
class UIScreenManager : public platform::Component {
 public:
  UIScreenManager() = default;
  UIScreenManager(const UIScreenManager&) = default;

  /// The manager of the current scene (the last one created); nullptr when none is alive.
  static UIScreenManager* Instance() { return instance.Get(); }

  /// Parent of every screen object (scene setting). Without it nothing is shown.
  platform::Ref<platform::GameObject> uiRoot;
  /// Folder of the screen templates among the registered templates.
  std::string screenTemplateLocation = "Prefabs/UI/Screens";
  /// Shown when the manager starts, unless empty.
  std::string firstScreen;
  /// A cover panel above all screens (optional).
  platform::Ref<platform::GameObject> overlay;
  /// The camera of the screens (scene setting).
  platform::Ref<platform::Camera> uiCamera;

  /// Templates already loaded, under their own name.
  std::map<std::string, platform::Ref<platform::GameObject>> loadedTemplates;
  /// Live screen instances under their screen name.
  std::map<std::string, platform::Ref<AScreen>> loadedScreens;
  /// Names of screens made from templates, oldest first.
  std::vector<std::string> loadedScreenNames;
  /// Visible screens, topmost first.
  std::vector<platform::Ref<AScreen>> activeScreens;
  /// The back stack, most recent first; a name occurs at most once.
  std::vector<std::string> screenStacks;

  platform::Camera* UICamera() const { return uiCamera.Get(); }

  /// Creates the screen from its template on first use, else re-shows a kept root
  /// screen. A screen that is already active is left as it is.
  void Show(const std::string& screenName);
  /// Makes a loaded screen visible and puts it on top of both lists.
  void ShowHidden(const std::string& screenName);
  void Hide(const std::string& screenName);
  /// Takes the screen out of the visible list and hides it (after its outro when it has a
  /// state machine); then runs `hideCallback` (may be empty) and, unless it is a root
  /// screen, destroys it. Nothing happens for a name that is not loaded.
  void Hide(const std::string& screenName, std::function<void()> hideCallback);
  /// Whether some active screen has this name.
  bool IsVisible(const std::string& screenName) const;
  /// The back step of the topmost active screen (the back key calls it).
  void Back();
  /// Hides the top of the back stack, then shows the entry below it.
  void BackHidden();
  /// Moves `screenName` to the top of the back stack, then BackHidden.
  void ForceBackHidden(const std::string& screenName);
  /// Pops the back stack and shows the new top.
  void ExecuteHideCallback();
  /// Empties the back stack and destroys every loaded screen except `screenName`.
  void ClearStacks(const std::string& screenName);
  /// Forgets a screen instance (its destruction hook calls this).
  void Remove(AScreen* uiScreen);
  /// The topmost active screen of that exact name, or nullptr.
  AScreen* GetActiveScreen(const std::string& screenName) const;
  std::vector<platform::Ref<AScreen>>& GetActiveScreenList() { return activeScreens; }
  /// The component T on the topmost active screen's object; nullptr without active screen.
  template <class T>
  T* GetScreenComponent() const {
    AScreen* top = TopScreen();
    return top ? top->GetGameObject().GetComponent<T>() : nullptr;
  }
  /// The screen template of that name (loaded once, then cached), or nullptr.
  platform::GameObject* GetScreenTemplate(const std::string& screenName);
  /// Draws the overlay above every screen and activates it.
  void ShowOverlay();
  void HideOverlay();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ClearScreen();
  AScreen* TopScreen() const;
  AScreen* LoadedScreen(const std::string& screenName) const;
  /// Waits for the panel's state machine to reach "IdleOutro", then hides it.
  platform::Routine DelayHideScene(platform::Ref<platform::GameObject> panelObject, std::function<void()> hideCallback);
  /// Takes a non-root screen out of the lists at once and destroys its object.
  void DestroyScreen(AScreen* screen);
  bool IsListedActive(const AScreen* screen) const;
  /// The end of a hide: destroys the screen unless it is a root screen or shown again.
  void DestroyHidden(AScreen* screen);

  static inline platform::Ref<UIScreenManager> instance;
};
