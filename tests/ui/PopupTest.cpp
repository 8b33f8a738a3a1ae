/*
 * Popups are shown in a headless engine stepped at a fixed 1/60 s, and the resulting object tree,
 * scales and callbacks are checked. The fixture attaches scripted finger input and the UI system
 * and registers the popup templates before each test. A typical test fills a Popup, creates a
 * manager, calls Show and steps frames until an animation or a delay has passed. Ref and weak_ptr
 * handles taken beforehand tell whether the popup and its manager are gone. The last test needs no
 * fixture and drives a panel's appear and disappear clips on its own engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiSystem.h"
#include "ui/PopUpPanel.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/UIAnimations.h"

using namespace platform;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

/// Plays queued finger actions, one per frame.
struct TouchSource : InputSource {
  std::vector<std::function<void(InputSink&)>> frames;
  void Poll(float, InputSink& sink) override {
    if (frames.empty()) return;
    // The action is moved out and its slot erased before it runs, so an action may queue further
    // ones without invalidating itself.
    auto next = std::move(frames.front());
    frames.erase(frames.begin());
    next(sink);
  }
};

// Splits a packed value from the top byte down; the casts drop the higher bits. For example
// 0xFF5F00ff becomes 255, 95, 0, 255.
Color32 Hex(uint32_t rgba) {
  return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
          static_cast<uint8_t>(rgba)};
}

class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    touches = std::make_shared<TouchSource>();
    Input::Attach(engine, touches);
    UiSystem::Attach(engine);
    RegisterPopupTemplates();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(FRAME);
  }
  // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole number
  // does not lose one. 1.9 s gives 114 frames and 0.1 s gives 6.
  void Seconds(float seconds) { Frame(static_cast<int>(seconds / FRAME + 0.5f)); }
  // Down and up are queued separately and so reach the UI in different frames. The third frame
  // runs with the queue empty, after the release has been delivered.
  void Tap(Vec2 at) {
    touches->frames.push_back([at](InputSink& s) { s.FingerDown(0, at); });
    touches->frames.push_back([at](InputSink& s) { s.FingerUp(0, at); });
    Frame(3);
  }

  /// The popup canvas made by the last Show: the last root of the scene.
  GameObject* PopupObject() const {
    Scene* scene = SceneManager::ActiveScene();
    // Walks from the last root to the first; testing before decrementing keeps the unsigned index
    // from wrapping on an empty scene. Objects already marked for destruction are skipped, since
    // they can still be listed as roots.
    for (size_t i = scene->RootCount(); i-- > 0;)
      if (scene->Root(i)->Name() == "CanvasPopup" && !scene->Root(i)->IsDestroyRequested()) return scene->Root(i);
    return nullptr;
  }

  // Has title, message and sign but no actions. A test that needs buttons adds them, and without
  // any the popup is a notice that closes itself.
  static Popup Full() {
    Popup popup;
    popup.title = "Reset all?";
    popup.message = "Every artwork starts again.";
    popup.signType = SignType::Caution;
    return popup;
  }

  Engine engine;
  std::shared_ptr<TouchSource> touches;
};

using PopupManagerTest = PopupFixture;

TEST_F(PopupManagerTest, ButtonColoursAreTheFixedPairs) {
  struct Case {
    ColorCode code;
    uint32_t first, fill;
  };
  // The last case casts 7, which is none of the three codes above it, and expects the green pair
  // as the fallback.
  for (const Case& c :
       {Case{ColorCode::CC_GREEN, 0x05e400ff, 0x10570dff}, Case{ColorCode::CC_ORANGE, 0xFFD300ff, 0xFF5F00ff},
        Case{ColorCode::CC_RED, 0xFF0069FF, 0xFF3400FF}, Case{static_cast<ColorCode>(7), 0x05e400ff, 0x10570dff}}) {
    SCOPED_TRACE(static_cast<int>(c.code));
    auto colors = PopupManager::GetColor(c.code);
    EXPECT_EQ(Color32(colors[0]), Hex(c.first));
    EXPECT_EQ(Color32(colors[1]), Hex(c.fill));
  }
}

TEST_F(PopupManagerTest, ButtonsFollowTheActionsInOrderWithTheirFillsAndLabels) {
  Popup popup = Full();
  popup.AddAction({"Delete", ColorCode::CC_RED, ActionType::Yes, nullptr});
  popup.AddAction({"Keep", ColorCode::CC_GREEN, ActionType::Yes, nullptr});
  popup.AddAction({"Later", ColorCode::CC_ORANGE, ActionType::Yes, nullptr});
  auto manager = PopupManager::Create();
  manager->Show(popup, true);

  GameObject* actions = manager->buttonsParent.Get();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->ActiveSelf());
  // The template button stays as child 0 and three copies follow it, one for each action.
  ASSERT_EQ(actions->ChildCount(), 4u);
  EXPECT_FALSE(actions->Child(0)->ActiveSelf());  // the template button
  const std::vector<std::pair<const char*, uint32_t>> expected = {
      {"Delete", 0xFF3400FF}, {"Keep", 0x10570dff}, {"Later", 0xFF5F00ff}};
  for (size_t i = 0; i < expected.size(); ++i) {
    // The offset skips the template, so action 0 is compared with child 1.
    GameObject* button = actions->Child(i + 1);
    SCOPED_TRACE(expected[i].first);
    EXPECT_TRUE(button->ActiveSelf());
    // The button image takes the second colour of its pair, the one called fill in the colour
    // test.
    EXPECT_EQ(Color32(button->GetComponent<UIImage>()->GetColor()), Hex(expected[i].second));
    EXPECT_EQ(button->Child(0)->GetComponent<UIText>()->GetText(), expected[i].first);
  }
  EXPECT_EQ(manager->title->GetText(), "Reset all?");
  EXPECT_EQ(manager->message->GetText(), "Every artwork starts again.");
  ASSERT_NE(manager->signImage->sprite, nullptr);
  EXPECT_EQ(manager->signImage->sprite, Templates::Load("PopUp/caution")->GetComponent<UIImage>()->sprite);
  // The popup must be the last root, behind no other object in sibling order.
  EXPECT_EQ(PopupObject()->SiblingIndex(), static_cast<int>(SceneManager::ActiveScene()->RootCount()) - 1);
}

TEST_F(PopupManagerTest, EmptyTextsAndNoSignHideTheirRows) {
  struct Case {
    const char* title;
    const char* message;
    SignType sign;
    bool titleShown, messageShown, signShown;
  };
  // The cases hide the title alone, then message and sign together, then all three rows, so that
  // each row is seen to follow its own value.
  for (const Case& c :
       {Case{"", "Body", SignType::Caution, false, true, true}, Case{"Title", "", SignType::None, true, false, false},
        Case{"", "", SignType::None, false, false, false}}) {
    SCOPED_TRACE(std::string(c.title) + "|" + c.message);
    Popup popup;
    popup.title = c.title;
    popup.message = c.message;
    popup.signType = c.sign;
    popup.AddAction({"OK", ColorCode::CC_GREEN, ActionType::Yes, nullptr});
    auto manager = PopupManager::Create();
    manager->Show(popup, true);
    GameObject* box = manager->gPopup.Get();
    EXPECT_EQ(box->Find("Title/Text")->ActiveSelf(), c.titleShown);
    EXPECT_EQ(box->Find("Middle/Message")->ActiveSelf(), c.messageShown);
    EXPECT_EQ(box->Find("Middle/Sign")->ActiveSelf(), c.signShown);
  }
}

TEST_F(PopupManagerTest, BoxGrowsFromThreeQuartersWithAnOvershoot) {
  Popup popup = Full();
  popup.AddAction({"OK", ColorCode::CC_GREEN, ActionType::Yes, nullptr});
  auto manager = PopupManager::Create();
  manager->Show(popup, true);
  Transform& box = manager->gPopup->GetTransform();
  // Read before any frame has run, so Show itself must set the starting scale.
  EXPECT_FLOAT_EQ(box.LocalScale().x, 0.75f);
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    Frame();
    // The overshoot passes within the animation, so the largest scale is kept over 30 frames, or
    // 0.5 s. The final scale alone would not reveal it.
    largest = std::max(largest, box.LocalScale().x);
  }
  EXPECT_GT(largest, 1.0f);
  EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0f);
}

TEST_F(PopupManagerTest, NoticeWithoutActionsClosesItselfAfterTwoSeconds) {
  Popup popup = Full();
  auto manager = PopupManager::Create();
  // Watches the manager without owning it, so the test can tell when the popup releases it.
  std::weak_ptr<PopupManager> weak = manager;
  manager->Show(popup, false);
  manager.reset();  // the popup keeps its manager
  EXPECT_FALSE(weak.lock()->buttonsParent->ActiveSelf());
  Ref<GameObject> popupObject = PopupObject();
  // 114 frames end just short of the two seconds: the box must still be there at full size.
  Seconds(1.9f);
  ASSERT_TRUE(popupObject);
  EXPECT_FLOAT_EQ(weak.lock()->gPopup->GetTransform().LocalScale().x, 1.0f);
  // Covers the last 0.1 s of waiting and the closing animation, with 0.05 s or three frames to
  // spare.
  Seconds(0.1f + PopupManager::ANIMATION_SECONDS + 0.05f);
  EXPECT_FALSE(popupObject);
  EXPECT_TRUE(weak.expired());
}

TEST_F(PopupManagerTest, PressingAButtonRunsItsActionThenClosesAndDestroys) {
  int yes = 0;
  Popup popup = Full();
  popup.AddAction({"Yes", ColorCode::CC_RED, ActionType::Yes, [&] { ++yes; }});
  popup.AddAction({"No", ColorCode::CC_GREEN, ActionType::No, nullptr});
  // Child 0 is the template, so 1 is Yes and 2 is No. The first pass raises the count to 1; the
  // second has a null action and must leave it there, which is why both passes expect 1.
  for (int pressed : {1, 2}) {
    SCOPED_TRACE(pressed);
    auto manager = PopupManager::Create();
    manager->Show(popup, true);
    Frame(20);
    Ref<GameObject> popupObject = PopupObject();
    manager->buttonsParent->Child(pressed)->GetComponent<Button>()->Press();
    EXPECT_EQ(yes, 1);
    Frame(6);
    // Pressed again while closing: the popup has already acted.
    manager->buttonsParent->Child(1)->GetComponent<Button>()->Press();
    EXPECT_EQ(yes, 1);
    Frame(6);                  // 0.2 s: past the ease-in-back's first swell
    ASSERT_TRUE(popupObject);  // still closing
    EXPECT_LT(manager->gPopup->GetTransform().LocalScale().x, 1.0f);
    // With the 12 frames already run this makes 18, or 0.3 s since the press, by which time the
    // closing animation has ended.
    Seconds(0.1f);
    EXPECT_FALSE(popupObject);
  }
}

TEST_F(PopupManagerTest, BackdropBlocksTouchesUnlessToldToPassThem) {
  GameObject* beneath = GameObject::Create("Screen");
  beneath->AddComponent<Canvas>();
  beneath->AddComponent<UIImage>();
  int clicks = 0;
  beneath->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  const Vec2 outsideTheBox{40, 40};
  Frame();
  Tap(outsideTheBox);
  // Proves that the screen beneath receives this tap when no popup is open; otherwise a count of 0
  // later would mean nothing.
  ASSERT_EQ(clicks, 1);

  for (bool isAlphaNeeded : {true, false}) {
    SCOPED_TRACE(isAlphaNeeded);
    Popup popup = Full();
    popup.AddAction({"OK", ColorCode::CC_GREEN, ActionType::Yes, nullptr});
    auto manager = PopupManager::Create();
    manager->Show(popup, isAlphaNeeded);
    // Lets the opening animation run before the tap.
    Frame(20);
    clicks = 0;
    Tap(outsideTheBox);
    EXPECT_EQ(clicks, isAlphaNeeded ? 0 : 1);
    manager->Hide();
    // Gives the hidden popup time to close, so its backdrop cannot affect the next pass.
    Seconds(0.5f);
  }
}

TEST_F(PopupManagerTest, MissingTemplateShowsNothing) {
  // Replaces the builder registered in SetUp with an empty one, so Show finds nothing to build. It
  // must add no root and log a single line.
  Templates::Register(PopupManager::TEMPLATE_PATH, nullptr);
  LogCapture log;
  const size_t roots = SceneManager::ActiveScene()->RootCount();
  PopupManager::Create()->Show(Full(), true);
  EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), roots);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(PopUpPanel, AppearsWhenEnabledAndSwitchesOffHalfASecondAfterDeactivate) {
  Engine engine;
  GameObject* panel = GameObject::Create("HintsShop");
  // Kept inactive until the player, both clips and the PopUp are in place, because enabling the
  // panel is what starts the appear clip.
  panel->SetActive(false);
  auto* player = panel->AddComponent<ClipPlayer>();
  player->AddClip(UIAnimations::PanelAppear(), PopUp::APPEAR_CLIP);
  player->AddClip(UIAnimations::PanelDisappear(), PopUp::DISAPPEAR_CLIP);
  auto* popUp = panel->AddComponent<PopUp>();
  panel->SetActive(true);
  // The test never assigns this field, so the component must have found the player itself.
  EXPECT_EQ(popUp->myAnimation.Get(), player);
  EXPECT_TRUE(player->IsPlaying(PopUp::APPEAR_CLIP));
  for (int i = 0; i < 30; ++i) engine.Step(FRAME);

  popUp->Deactivate();
  EXPECT_TRUE(player->IsPlaying(PopUp::DISAPPEAR_CLIP));
  for (int i = 0; i < 27; ++i) engine.Step(FRAME);  // 0.45 s
  EXPECT_TRUE(panel->ActiveSelf());
  // Brings the total to 31 frames, about 0.52 s, just past the half second after which the panel
  // switches off.
  for (int i = 0; i < 4; ++i) engine.Step(FRAME);
  EXPECT_FALSE(panel->ActiveSelf());
}
}  // namespace
