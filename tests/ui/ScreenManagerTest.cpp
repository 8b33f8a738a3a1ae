/*
 * The screen manager's rules are checked by showing, hiding and going back through small test
 * screens, then comparing its active list, back stack and loaded screens. Both lists put the
 * newest screen first. A modal screen leaves those under it active, a non-modal one hides them,
 * and a root screen clears the stack. Hiding may finish at once or after an exit clip or outro,
 * and objects are destroyed at the end of a frame, so the tests step frames between an action and
 * a check on lifetime. Ref handles are used where an object may be gone.
 */
#include "ScreenFixture.h"

using namespace platform;

namespace {
// The scale runs from 1 to 0.5 with its last key at the given time, which sets how long the clip
// plays. The tests look at that length and not at the scale.
std::shared_ptr<const AnimationClip> Clip(float seconds) {
  auto clip = std::make_shared<AnimationClip>("test");
  clip->AddTrack(AnimationTrack("", AnimatedProperty::LocalScale).Key(0, 1.0f).Key(seconds, 0.5f));
  return clip;
}
}  // namespace

using ScreenManager = ScreenFixture;

TEST_F(ScreenManager, TypicalRunInTheMainScene) {
  Register("GalleryScreen");
  Register("DrawerScreen", {.modal = true});
  manager->firstScreen = "GalleryScreen";
  struct Step {
    const char* what;
    std::function<void()> act;
    Names active, stack;
    int galleryBacks;
  };
  // The steps share one manager, and each starts from the state the one before left, so their
  // order matters. Closing the drawer must not count as a back step of the gallery; only the last
  // press reaches it.
  const std::vector<Step> steps = {
      {"scene starts", [&] { Frame(); }, {"GalleryScreen"}, {"GalleryScreen"}, 0},
      {"menu opens the drawer",
       [&] { manager->Show("DrawerScreen"); },
       {"DrawerScreen", "GalleryScreen"},
       {"DrawerScreen", "GalleryScreen"},
       0},
      {"back key closes the drawer", [&] { BackKey(); }, {"GalleryScreen"}, {"GalleryScreen"}, 0},
      {"back key on the last screen", [&] { BackKey(); }, {"GalleryScreen"}, {"GalleryScreen"}, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Active(), step.active);
    EXPECT_EQ(Stack(), step.stack);
    ASSERT_NE(Screen("GalleryScreen"), nullptr);
    EXPECT_EQ(*Screen("GalleryScreen")->backs, step.galleryBacks);
  }
  Frame();
  EXPECT_EQ(Loaded(), Names{"GalleryScreen"});  // the drawer was destroyed when hidden
  // The list of names keeps the drawer after its object is gone, unlike the loaded screens checked
  // above.
  EXPECT_EQ(manager->loadedScreenNames, (Names{"GalleryScreen", "DrawerScreen"}));
}

TEST_F(ScreenManager, ShowingAnActiveScreenChangesNothingAndPlaysNothing) {
  Register("A", {.enterClip = Clip(0.1f)});
  Register("M", {.modal = true});
  manager->Show("A");
  manager->Show("M");
  // Ten frames are about 0.17 s, longer than the 0.1 s clip. A clip playing after the second Show
  // could then only have been started by it.
  Frame(10);  // the enter clip has ended
  GameObject* a = &manager->GetActiveScreen("A")->GetGameObject();
  ASSERT_FALSE(a->GetComponent<ClipPlayer>()->IsPlaying());
  // A is active beneath the modal. Showing it again must neither raise it above M nor restart its
  // enter clip.
  manager->Show("A");
  EXPECT_EQ(Active(), (Names{"M", "A"}));
  EXPECT_EQ(Stack(), (Names{"M", "A"}));
  EXPECT_FALSE(a->GetComponent<ClipPlayer>()->IsPlaying());
}

TEST_F(ScreenManager, EnterClipPlaysUnderItsNameWhenShown) {
  Register("A", {.enterClip = Clip(0.5f)});
  manager->Show("A");
  // The template adds no player, so finding one means the screen made it for its clip. No frame
  // has run, so the clip is still at its start.
  auto* player = manager->GetActiveScreen("A")->GetGameObject().GetComponent<ClipPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->IsPlaying(AScreen::CLIP_ENTER_NAME));
}

TEST_F(ScreenManager, HiddenRootScreenIsReused) {
  Register("Root", {.root = true});
  Register("Other");
  manager->Show("Root");
  GameObject* rootObject = &manager->GetActiveScreen("Root")->GetGameObject();
  manager->Show("Other");  // not modal: hides the root screen, which stays loaded
  // The end of this frame would destroy an ordinary hidden screen; the root screen must survive
  // it.
  Frame();
  EXPECT_FALSE(rootObject->ActiveSelf());
  ASSERT_EQ(Screen("Root"), rootObject->GetComponent<TestScreen>());
  // Names and child count are recorded so that a second instance, or a name entered twice, would
  // be noticed.
  const Names namesBefore = manager->loadedScreenNames;
  const size_t childrenBefore = uiRoot->ChildCount();

  manager->Show("Root");
  EXPECT_EQ(&manager->GetActiveScreen("Root")->GetGameObject(), rootObject);
  EXPECT_TRUE(rootObject->ActiveSelf());
  EXPECT_EQ(manager->loadedScreenNames, namesBefore);
  EXPECT_EQ(uiRoot->ChildCount(), childrenBefore);
  EXPECT_EQ(Stack(), Names{"Root"});
  EXPECT_EQ(Active(), Names{"Root"});
}

TEST_F(ScreenManager, ModalKeepsScreensNonModalHidesThemAll) {
  Register("A");
  Register("M", {.modal = true});
  Register("N");
  manager->Show("A");
  manager->Show("M");
  EXPECT_EQ(Active(), (Names{"M", "A"}));
  GameObject* a = &manager->GetActiveScreen("A")->GetGameObject();
  GameObject* m = &manager->GetActiveScreen("M")->GetGameObject();
  // The raw pointers serve for checks before the next frame, while the hidden objects still exist.
  // After it only the Ref handles can be tested.
  Ref<GameObject> aRef = a, mRef = m;

  manager->Show("N");
  EXPECT_EQ(Active(), Names{"N"});
  EXPECT_EQ(Stack(), (Names{"N", "M", "A"}));
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(m->ActiveSelf());
  Frame();
  EXPECT_FALSE(aRef);  // not root screens: destroyed once hidden
  EXPECT_FALSE(mRef);
  EXPECT_EQ(Loaded(), Names{"N"});
}

TEST_F(ScreenManager, RootScreenClearsTheStackAndDestroysEveryOtherScreen) {
  Register("OldRoot", {.root = true});
  Register("A");
  Register("M", {.modal = true});
  Register("Root", {.modal = true, .root = true});
  manager->Show("OldRoot");
  manager->Show("A");  // hides the old root, which is kept
  manager->Show("M");
  Frame();
  // A was hidden by nothing, since M is modal, and OldRoot is hidden but kept. All three are
  // loaded when the new root arrives.
  ASSERT_EQ(Loaded(), (Names{"A", "M", "OldRoot"}));
  Ref<GameObject> oldRoot = &Screen("OldRoot")->GetGameObject();

  manager->Show("Root");
  EXPECT_EQ(Stack(), Names{"Root"});
  EXPECT_EQ(Active(), Names{"Root"});  // modal, but the screens under it are gone
  // The other screens leave the lists within the call, although their objects are only checked as
  // gone after the next frame.
  EXPECT_EQ(Loaded(), Names{"Root"});
  EXPECT_EQ(manager->loadedScreenNames, Names{"Root"});
  Frame();
  EXPECT_FALSE(oldRoot);
}

TEST_F(ScreenManager, AShownNameMovesToTheTopOfTheStackNeverTwice) {
  Register("A");
  Register("B");
  Register("M", {.modal = true});
  manager->Show("A");
  manager->Show("B");
  Frame();
  // The stack goes from B, A to A, B: the old entry is moved, not repeated. With M and then B
  // shown it becomes M, A, B and finally B, M, A.
  manager->Show("A");
  EXPECT_EQ(Stack(), (Names{"A", "B"}));
  manager->Show("M");
  Frame();
  manager->Show("B");
  EXPECT_EQ(Stack(), (Names{"B", "M", "A"}));
  EXPECT_EQ(Active(), Names{"B"});
  EXPECT_EQ(manager->loadedScreenNames, (Names{"A", "M", "B"}));  // re-created names move last
}

TEST_F(ScreenManager, ExitClipShowsTheScreenBelowAtOnceAndHidesWhenItStops) {
  Register("Gallery");
  Register("Drawer", {.modal = true, .exitClip = Clip(0.25f)});
  manager->Show("Gallery");
  manager->Show("Drawer");
  TestScreen* drawer = Screen("Drawer");
  Ref<GameObject> drawerObject = &drawer->GetGameObject();

  BackKey();
  // One frame of the 0.25 s clip has run at most, so the drawer is off the stack but still first
  // in the active list.
  EXPECT_TRUE(drawer->isExiting);
  EXPECT_EQ(Stack(), Names{"Gallery"});  // the screen below is shown at once
  EXPECT_EQ(Active(), (Names{"Drawer", "Gallery"}));
  EXPECT_TRUE(drawer->GetComponent<ClipPlayer>()->IsPlaying(AScreen::CLIP_EXIT_NAME));

  BackKey();  // while the clip plays, the exiting screen's own back does nothing
  // The press still reaches the drawer, as it heads the active list, so its count rises from 1 to
  // 2 while the stack stays unchanged.
  EXPECT_EQ(*drawer->backs, 2);
  EXPECT_EQ(Stack(), Names{"Gallery"});
  EXPECT_EQ(Active(), (Names{"Drawer", "Gallery"}));

  // Twenty frames are about 0.33 s, enough to end the clip and let the hidden drawer be destroyed.
  Frame(20);
  EXPECT_EQ(Active(), Names{"Gallery"});
  EXPECT_FALSE(drawerObject);
}

TEST_F(ScreenManager, StateMachineKeepsTheScreenUntilIdleOutro) {
  Register("Base");
  Register("Panel", {.modal = true, .stateMachine = true});
  manager->Show("Base");
  manager->Show("Panel");
  auto* animator = Screen("Panel")->GetComponent<Animator>();
  // Show sets the trigger, and it is read before a frame can consume it.
  EXPECT_TRUE(animator->IsTriggerSet("Intro"));
  Frame(30);
  ASSERT_EQ(animator->CurrentStateName(), "Shown");
  Ref<GameObject> panel = &Screen("Panel")->GetGameObject();

  int calls = 0;
  manager->Hide("Panel", [&] { ++calls; });
  // The panel leaves the active list as soon as Hide is called, while its object stays visible for
  // the outro.
  EXPECT_EQ(Active(), Names{"Base"});
  int frames = 0;
  // The handle is tested first because the panel may be destroyed during a frame. The limit of 100
  // keeps a stuck outro from looping for ever.
  while (panel && panel->ActiveSelf() && frames < 100) {
    EXPECT_EQ(calls, 0);
    EXPECT_NE(animator->CurrentStateName(), "IdleOutro");
    Frame();
    ++frames;
  }
  // One frame of tolerance allows for rounding; a shorter count would mean the outro was cut off.
  EXPECT_GE(frames, static_cast<int>(UIAnimations::SCREEN_OUTRO_SECONDS / FRAME) - 1);
  EXPECT_EQ(calls, 1);
  Frame();
  EXPECT_FALSE(panel);  // not a root screen: destroyed after its outro
}

TEST_F(ScreenManager, ScreenWithoutStateMachineHidesInTheSameCall) {
  Register("Root", {.root = true});
  manager->Show("Root");
  GameObject* object = &manager->GetActiveScreen("Root")->GetGameObject();
  bool calledWhileHidden = false;
  // The callback records the state it finds, which shows that the object is switched off before
  // the callback runs, and that both happen inside Hide.
  manager->Hide("Root", [&] { calledWhileHidden = !object->ActiveSelf(); });
  EXPECT_TRUE(calledWhileHidden);
  EXPECT_TRUE(Active().empty());
  Frame();
  EXPECT_EQ(Screen("Root"), object->GetComponent<TestScreen>());  // root screens stay loaded
}

TEST_F(ScreenManager, TemplateIsLoadedOnce) {
  Register("A");
  Register("B");
  // Other tests build templates under this same name, so the count is compared with its value here
  // and not with zero.
  const int before = Templates::BuildCount(std::string(FOLDER) + "/A");
  manager->Show("A");
  manager->Show("B");
  Frame();
  // The first instance of A has been destroyed by now, so a new one is needed, yet it must come
  // from the template already loaded.
  manager->Show("A");
  Frame();
  EXPECT_EQ(Templates::BuildCount(std::string(FOLDER) + "/A"), before + 1);
  ASSERT_EQ(manager->loadedTemplates.count("A"), 1u);
  EXPECT_EQ(manager->GetScreenTemplate("A"), manager->loadedTemplates["A"].Get());
}

TEST_F(ScreenManager, MissingTemplatesUnknownNamesAndShortStacksDoNothing) {
  // Captures the log to show, at the end, that none of these calls writes to it.
  LogCapture log;
  manager->Back();  // no active screen
  manager->Show("Nowhere");
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(manager->GetScreenTemplate("Nowhere"), nullptr);
  EXPECT_TRUE(manager->loadedTemplates.empty());

  Register("A");
  bool called = false;
  // A has a template but no instance, so there is nothing to hide and the callback is dropped.
  manager->Hide("A", [&] { called = true; });  // not loaded
  EXPECT_FALSE(called);
  manager->Show("A");
  // The unary plus turns each lambda into a plain function pointer, which gives the list one
  // element type. With a single screen on the stack, these calls must leave it alone.
  for (auto op : {+[](UIScreenManager& m) { m.BackHidden(); }, +[](UIScreenManager& m) { m.ExecuteHideCallback(); },
                  +[](UIScreenManager& m) { m.ForceBackHidden("A"); }})
    op(*manager);
  EXPECT_EQ(Active(), Names{"A"});
  EXPECT_EQ(Stack(), Names{"A"});

  // Without a parent for new screens, Show must give up before it changes the lists or hides A.
  manager->uiRoot = nullptr;
  Register("B");
  manager->Show("B");
  EXPECT_EQ(Active(), Names{"A"});
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScreenManager, SwitchScreensSendTheOtherBackAndMoveToTheTopOnBack) {
  Register("Base");
  Register("S1", {.modal = true, .isSwitch = true});
  Register("S2", {.modal = true, .isSwitch = true});
  Register("M", {.modal = true});
  manager->Show("Base");
  manager->Show("S1");
  // The stack goes from S1, Base to Base, and then to S2, Base, so two switch screens are never
  // stacked on each other here.
  manager->Show("S2");  // S1 goes back first
  EXPECT_EQ(Active(), (Names{"S2", "Base"}));
  EXPECT_EQ(Stack(), (Names{"S2", "Base"}));

  manager->Show("M");
  ASSERT_EQ(Stack(), (Names{"M", "S2", "Base"}));
  // Called directly, because the back key would go to M, the top screen. The stack passes from M,
  // S2, Base through S2, M, Base to M, Base.
  Screen("S2")->OnBack();  // moves its own entry to the top, then goes back
  EXPECT_EQ(Active(), (Names{"M", "Base"}));
  EXPECT_EQ(Stack(), (Names{"M", "Base"}));
}

TEST_F(ScreenManager, DestroyedScreensLeaveTheListsAndComponentLookupFollowsTheTop) {
  struct Marker : Component {};
  Register("A");
  // Registered by hand because the fixture's Register has no way to add the marker.
  Templates::Register(std::string(FOLDER) + "/M", [](GameObject& root) {
    root.AddComponent<TestScreen>()->isModal = true;
    root.AddComponent<Marker>();
  });
  EXPECT_EQ(manager->GetScreenComponent<TestScreen>(), nullptr);
  manager->Show("A");
  EXPECT_EQ(manager->GetScreenComponent<Marker>(), nullptr);
  manager->Show("M");
  EXPECT_NE(manager->GetScreenComponent<Marker>(), nullptr);
  EXPECT_TRUE(manager->IsVisible("M"));

  // Destroyed behind the manager's back, without Hide. The lists are checked after a frame, when
  // the object has really gone.
  Object::Destroy(&Screen("M")->GetGameObject());
  Frame();
  EXPECT_EQ(Active(), Names{"A"});
  EXPECT_EQ(Loaded(), Names{"A"});
  EXPECT_FALSE(manager->IsVisible("M"));
  EXPECT_EQ(Stack(), (Names{"M", "A"}));  // the back stack is left as it was
}

TEST_F(ScreenManager, StartShowsTheFirstScreenAndHidesTheOverlay) {
  Register("First");
  auto* overlay = GameObject::Create("Overlay", uiRoot);
  // A later sibling keeps the overlay from being last already, so the index check below shows that
  // ShowOverlay moved it.
  GameObject::Create("After", uiRoot);
  manager->overlay = overlay;
  manager->firstScreen = "First";
  EXPECT_EQ(UIScreenManager::Instance(), manager);
  Frame();
  EXPECT_EQ(Active(), Names{"First"});
  EXPECT_FALSE(overlay->ActiveSelf());
  manager->ShowOverlay();
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_EQ(overlay->SiblingIndex(), static_cast<int>(uiRoot->ChildCount()) - 1);
}

TEST_F(ScreenManager, AScreenHiddenAndShownAgainInOneFrameIsAFreshLiveInstance) {
  Register("A");
  Register("B");
  manager->Show("A");
  GameObject* first = &manager->GetActiveScreen("A")->GetGameObject();
  manager->Show("B");  // hides A, whose object goes at the end of the frame
  manager->Show("A");
  AScreen* again = manager->GetActiveScreen("A");
  ASSERT_NE(again, nullptr);
  // The first object is already due for destruction, so reusing it would leave A without a screen
  // after this frame.
  EXPECT_NE(&again->GetGameObject(), first);
  Ref<AScreen> live = again;
  Frame();
  EXPECT_TRUE(live);
  EXPECT_EQ(Active(), Names{"A"});
  // Destroying the old object must not remove the entry of the new one, which has the same name.
  EXPECT_EQ(Loaded(), Names{"A"});
}

TEST_F(ScreenManager, AScreenShownAgainDuringItsOutroStaysVisible) {
  Register("Base");
  Register("Panel", {.modal = true, .stateMachine = true});
  manager->Show("Base");
  manager->Show("Panel");
  Frame(30);
  Ref<GameObject> panel = &Screen("Panel")->GetGameObject();
  bool called = false;
  manager->Hide("Panel", [&] { called = true; });
  // Three frames are 0.05 s, so the panel is shown again while its outro is still running.
  Frame(3);
  manager->Show("Panel");
  Frame(60);
  // The handle was taken before the hide, so this shows that the same object came back and was not
  // replaced.
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(called);
  EXPECT_EQ(Active(), (Names{"Panel", "Base"}));
  EXPECT_EQ(panel->GetComponent<Animator>()->CurrentStateName(), "Shown");

  int laterCalls = 0;  // the abandoned hide must not fire with a later one
  manager->Hide("Panel", [&] { ++laterCalls; });
  Frame(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(laterCalls, 1);
}

TEST_F(ScreenManager, AModalShownDuringAnOutroKeepsTheStackAndBackWorks) {
  Register("Home", {.root = true});
  Register("Details", {.stateMachine = true});
  Register("Settings", {.modal = true});
  manager->Show("Home");
  manager->Show("Details");
  Frame(30);
  Ref<AScreen> details = Screen("Details");
  BackKey();  // Details fades out towards Home
  Frame(3);
  // The modal arrives while Details is still fading, so the end of that outro must neither disturb
  // the new top entry nor bring Home above it.
  manager->Show("Settings");
  Frame(60);  // the outro ends under the modal
  EXPECT_FALSE(details) << "the screen that was left is gone";
  // Home is on the stack but not yet active; the next back step brings it in.
  EXPECT_EQ(Active(), Names{"Settings"});
  EXPECT_EQ(Stack(), (Names{"Settings", "Home"}));
  BackKey();
  Frame(30);
  EXPECT_EQ(Active(), Names{"Home"});
  EXPECT_EQ(Stack(), Names{"Home"});
}

TEST_F(ScreenManager, AScreenShownAgainByItsHideCallbackSurvives) {
  Register("Base", {.root = true});
  // Covers both moments at which the callback can run: inside Hide for the plain screen, and after
  // the outro for the faded one.
  for (bool stateMachine : {false, true}) {
    SCOPED_TRACE(stateMachine);
    const std::string name = stateMachine ? "Faded" : "Plain";
    Register(name, {.modal = true, .stateMachine = stateMachine});
    manager->Show("Base");
    manager->Show(name);
    Frame(30);
    // The screen is shown again from within its own hiding, so the clean-up that follows the
    // callback must notice this and not destroy it.
    manager->Hide(name, [&] { manager->Show(name); });
    Frame(60);
    ASSERT_NE(Screen(name), nullptr);
    EXPECT_TRUE(Screen(name)->GetGameObject().ActiveSelf());
    EXPECT_EQ(Active().front(), name);
    // Hidden again with no callback, so that the next pass starts with Base alone.
    manager->Hide(name);
    Frame(60);
  }
}
