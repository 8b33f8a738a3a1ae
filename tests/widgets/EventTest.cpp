/*
 * Drives widgets with simulated touches and checks which object is hit, which events it receives
 * and in what order. Tests build widgets under the fixture's root canvas, call Step, and then tap,
 * press or drag at points given by At, which converts centre-based canvas units to screen pixels.
 * What happened is gathered in local logs and counters, filled by Recorder components or by
 * callbacks on the widgets' own events. Those callbacks hold references to the test's locals, so
 * no touch may be sent once the locals have gone out of scope.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"

namespace platform::testing {
namespace {

// Records every pointer event it receives, prefixed by its object's name.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  // With a null log the component still takes pointer events but records nothing, which suits
  // tests that need just something to press.
  explicit Recorder(std::vector<std::string>* into = nullptr) : log(into) {}
  // Not owned; the vector must outlive the touches sent to this object.
  std::vector<std::string>* log;
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }

 private:
  void Add(const char* what) {
    // Repeated drags of one object collapse into a single entry, so expected logs don't depend on
    // how many steps a drag takes. An entry from another object or of another kind in between lets
    // the next drag be logged again.
    if (log && (log->empty() || log->back() != GetGameObject().Name() + ":drag" || std::string(what) != "drag"))
      log->push_back(GetGameObject().Name() + ":" + what);
  }
};

class EventTest : public WidgetTest {
 protected:
  // Canvas units equal pixels here; the screen centre is canvas (0, 0).
  static Vec2 At(float x, float y) { return {540 + x, 960 + y}; }
  // The offset is measured from the parent's centre, so a default box at {100, 0} under the root
  // spans x 0..200 and y -100..100.
  UIImage* Box(GameObject* parent, const char* name, Vec2 offset, Vec2 size = {200, 200}) {
    return WidgetBuilder::CreateImage(parent, name, {0.5f, 0.5f}, size, Color::White(), 0, offset);
  }
  // Gives the name of the topmost object hit, or "none", so that a failed expectation prints
  // something readable.
  std::string Top(Vec2 p) {
    GameObject* o = EventSystem::RaycastTop(p);
    return o ? o->Name() : "none";
  }
};

// A spans x -100..100 and B 0..200, so x 50 lies in both, while AChild covers x -80..-20 and y
// -30..30. The label covers all three boxes, which is why any hit on it would upset the expected
// names and counts.
TEST_F(EventTest, HitTestingFindsTheTopmostRaycastTarget) {
  UIImage* a = Box(&Root(), "A", {0, 0});
  UIImage* b = Box(&Root(), "B", {100, 0});  // later sibling: drawn over A
  Box(&a->GetGameObject(), "AChild", {-50, 0}, {60, 60});
  UIText* label = WidgetBuilder::CreateText(&Root(), "Label", "hi", 40, Color::Black(), {0.5f, 0.5f}, {400, 400});
  Step();
  EXPECT_EQ(Top(At(50, 0)), "B") << "the later sibling is on top";
  EXPECT_EQ(Top(At(-50, 0)), "AChild") << "children draw over their parent";
  EXPECT_EQ(Top(At(-80, 80)), "A");
  EXPECT_EQ(Top(At(400, 400)), "none");
  EXPECT_EQ(EventSystem::RaycastAll(At(50, 0)).size(), 2u) << "text is no raycast target by default";

  b->raycastTarget = false;
  EXPECT_EQ(Top(At(50, 0)), "A");
  // B is made a target again so that the group added next is the one reason touches pass through
  // it.
  b->raycastTarget = true;
  b->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Top(At(50, 0)), "A") << "a group that lets touches through";
  // Deactivating A takes AChild out as well, though the child itself was not switched off; B
  // starts at x 0 and so can't be hit at -50.
  a->GetGameObject().SetActive(false);
  EXPECT_EQ(Top(At(-50, 0)), "none") << "inactive widgets are not hit";
  a->GetGameObject().SetActive(true);

  // A canvas sorted above wins even when made later or earlier.
  Canvas* overlay = WidgetBuilder::CreateCanvas("Overlay", 10);
  // Lies within AChild's area, so the canvases' sorting order alone decides which of the two is
  // found.
  Box(&overlay->GetGameObject(), "Over", {-50, 0}, {40, 40});
  Step();
  EXPECT_EQ(Top(At(-50, 0)), "Over");
  overlay->sortingOrder = -1;
  EXPECT_EQ(Top(At(-50, 0)), "AChild");

  // A mask clips what lies outside it.
  RectTransform* view = WidgetBuilder::CreateRect(&Root(), "View", {0.5f, 0.5f}, {100, 100}, {0, -500});
  view->GetGameObject().AddComponent<RectMask>();
  // The image reaches x 150 but its mask ends at x 50, so the point at x 120 tests the mask and
  // not the image's own edge.
  Box(&view->GetGameObject(), "Inside", {0, 0}, {300, 300});
  Step();
  EXPECT_EQ(Top(At(0, -500)), "Inside");
  EXPECT_EQ(Top(At(120, -500)), "none") << "outside the mask";
  (void)label;
}

// Everything the widget and input layers hold belongs to the engine: a finger held down,
// canvases, settings and templates of one engine are gone in the next.
TEST_F(EventTest, ANewEngineStartsWithoutTheOldOnesFingersCanvasesOrTemplates) {
  // The recorder gives the box a handler for the press, so the old engine really holds a pressed
  // object when it is destroyed.
  Box(&Root(), "Box", {0, 0})->GetGameObject().AddComponent<Recorder>();
  Step();
  Down(At(0, 0));
  ASSERT_NE(EventSystem::PressedObject(0), nullptr);
  // A value other than the default of 14, so that the check further down can tell a reset from a
  // leftover.
  EventSystem::SetDragThreshold(40);
  Templates::Register("Tests/Fresh", [](GameObject&) {});

  // The reset comes first because a plain assignment would build the new engine while the old one
  // still existed.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::Source(), nullptr);
  EXPECT_EQ(EventSystem::PressedObject(0), nullptr);
  EXPECT_EQ(EventSystem::DragThreshold(), 14);
  EXPECT_TRUE(Canvas::RootCanvases().empty());
  EXPECT_FALSE(Templates::Exists("Tests/Fresh"));

  // The new engine's widgets work from the first tap.
  Input::Attach(*engine, source);
  // The new engine starts with no input source, canvas or UI, so these are set up again before any
  // widget is made; the canvas pointer from the old engine must not be used any more.
  UiSystem::Attach(*engine);
  canvas = WidgetBuilder::CreateCanvas("Canvas");
  std::vector<std::string> log;
  Box(&Root(), "New", {0, 0})->GetGameObject().AddComponent<Recorder>(&log);
  Step();
  Tap(At(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"New:down", "New:up", "New:click"}));
}

// The box spans 200 units either way from the centre. That puts x 300 and the point (400, 400)
// outside it, and leaves the whole 120-unit drag inside.
TEST_F(EventTest, PointerEventsFollowTheTouchAndTheDragThreshold) {
  std::vector<std::string> log;
  UIImage* box = Box(&Root(), "Box", {0, 0}, {400, 400});
  box->GetGameObject().AddComponent<Recorder>(&log);
  Step();

  Tap(At(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"Box:down", "Box:up", "Box:click"}));

  log.clear();
  Down(At(0, 0));
  MoveTo(At(10, 0));  // under the 14-unit threshold
  Up(At(10, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"Box:down", "Box:up", "Box:click"})) << "a wobble is still a tap";

  log.clear();
  // The finger comes up still over the box, so the click is kept, and it arrives between up and
  // end.
  Drag(At(0, 0), At(0, 120), 4);
  EXPECT_EQ(log, (std::vector<std::string>{"Box:down", "Box:begin", "Box:drag", "Box:up", "Box:click", "Box:end"}))
      << "one object taking press and drag keeps its click";

  log.clear();
  Down(At(0, 0));
  // The single jump of 300 units still yields begin and drag before the up; the click is missing
  // because the finger is no longer over the box.
  Up(At(300, 0));  // lifted outside, after a jump past the threshold
  EXPECT_EQ(log, (std::vector<std::string>{"Box:down", "Box:begin", "Box:drag", "Box:up", "Box:end"})) << "no click";

  EXPECT_FALSE(Input::IsPointerOverUI(0));
  Down(At(0, 0));
  EXPECT_TRUE(Input::IsPointerOverUI(0));
  // Index -1 also reports the touch of finger 0, whereas 3 names a finger that isn't down.
  EXPECT_TRUE(Input::IsPointerOverUI(-1));
  EXPECT_FALSE(Input::IsPointerOverUI(3)) << "no such finger";
  Up(At(0, 0));
  Down(At(400, 400));
  EXPECT_FALSE(Input::IsPointerOverUI(0));
  Up(At(400, 400));
}

TEST_F(EventTest, ADragOverAButtonGoesToTheScrollViewAndCancelsTheClick) {
  ScrollView* scroll = WidgetBuilder::CreateScrollView(&Root(), "Scroll", {0.5f, 0.5f}, {600, 600});
  // Content much taller than the 600-unit view leaves room for the 200-unit scroll checked at the
  // end.
  scroll->content->SetSizeDelta({0, 2000});
  // Without inertia the content stays where the finger left it, so the final offset can be
  // compared with the finger's travel.
  scroll->inertia = false;
  Button* button = WidgetBuilder::CreateButton(&scroll->content->GetGameObject(), "Button", "Go", Style::PRIMARY,
                                               {0.5f, 1}, {400, 150}, {0, -100});
  int clicks = 0, downs = 0, begins = 0, ends = 0;
  button->onClick.Add([&] { ++clicks; });
  button->onPointerDown.Add([&] { ++downs; });
  scroll->onBeginDrag.Add([&] { ++begins; });
  scroll->onEndDrag.Add([&] { ++ends; });
  Step();
  // The view's top is at y 300; the button starts 100 below it and its middle is 75 further down,
  // hence 175.
  Vec2 onButton = At(0, 300 - 175);

  Tap(onButton);
  EXPECT_EQ(clicks, 1);

  Down(onButton);
  EXPECT_TRUE(button->IsPressed());
  // Far beyond the drag threshold, so the scroll view takes over and the button drops its pressed
  // state before the finger is lifted.
  MoveTo(onButton + Vec2(0, 100));
  EXPECT_FALSE(button->IsPressed()) << "the drag took the finger";
  MoveTo(onButton + Vec2(0, 200));
  Up(onButton + Vec2(0, 200));
  EXPECT_EQ(clicks, 1) << "no click after a drag";
  // One press came from the tap and one from the drag: a drag cancels the click, not the press
  // that began it.
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  // The content follows the full 200 units of travel, with nothing lost to the drag threshold.
  EXPECT_NEAR(scroll->ContentOffset().y, 200, 0.5f);
}

// Clicks are blocked in two independent ways, by the button's own flag and by a CanvasGroup, so
// each is switched off and on separately.
TEST_F(EventTest, ButtonsClickOnlyWhileInteractable) {
  Button* button = WidgetBuilder::CreateButton(&Root(), "Button", "OK", Style::SUCCESS, {0.5f, 0.5f}, {300, 120});
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Step();

  Down(At(0, 0));
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(button->CurrentTint(), button->tints.pressed) << "pressed look";
  // The press also shrinks the button, and the release must bring the scale back to 1.
  EXPECT_LT(button->GetTransform().LocalScale().x, 1.0f);
  Up(At(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);

  button->SetInteractable(false);
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->CurrentTint(), button->tints.disabled);

  // Re-enabled first, so that the group is all that stops the next tap.
  button->SetInteractable(true);
  auto* group = button->GetGameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1) << "a group above can disable it";
  group->interactable = true;
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 2);
}

// A callback given to Bind receives the component that fired it, so one function can serve the
// original and its copies. One given to Add stays with the object it was added to.
TEST_F(EventTest, BindingsAreCopiedWithTemplatesButListenersAreNot) {
  Button* original = WidgetBuilder::CreateButton(&Root(), "Original", "A", Style::PRIMARY, {0.5f, 0.5f}, {200, 100},
                                                 {0, 400});
  std::vector<std::string> senders;
  int listenerCalls = 0;
  original->onClick.Bind([&](Component& sender) { senders.push_back(sender.GetGameObject().Name()); });
  original->onClick.Add([&] { ++listenerCalls; });
  GameObject* copy = GameObject::Instantiate(&original->GetGameObject(), &Root());
  copy->SetName("Copy");
  // Moved 800 units from the original so that each tap reaches just one of the two.
  copy->GetComponent<RectTransform>()->SetAnchoredPosition({0, -400});
  Step();
  Tap(At(0, -400));
  // The sender is the copy itself, not the button the binding was first made on.
  EXPECT_EQ(senders, std::vector<std::string>{"Copy"});
  EXPECT_EQ(listenerCalls, 0);
  Tap(At(0, 400));
  EXPECT_EQ(senders, (std::vector<std::string>{"Copy", "Original"}));
  EXPECT_EQ(listenerCalls, 1);
}

TEST_F(EventTest, TogglesFlipAndGroupsKeepOneOn) {
  auto* groupObj = WidgetBuilder::CreateRect(&Root(), "Group", {0.5f, 0.5f}, {800, 200});
  auto* group = groupObj->GetGameObject().AddComponent<ToggleGroup>();
  Toggle* left = WidgetBuilder::CreateToggle(&groupObj->GetGameObject(), "Left", "Current", {0.5f, 0.5f}, {300, 120},
                                             {-200, 0});
  Toggle* right = WidgetBuilder::CreateToggle(&groupObj->GetGameObject(), "Right", "Finished", {0.5f, 0.5f}, {300, 120},
                                              {200, 0});
  std::vector<std::pair<std::string, bool>> changes;
  // The toggle pointer is captured by value because it changes with each pass of the loop, while
  // the list is shared by reference.
  for (Toggle* t : {left, right})
    t->onValueChanged.Add([&changes, t](bool on) { changes.emplace_back(t->GetGameObject().Name(), on); });
  Step();

  Tap(At(-200, 0));
  EXPECT_TRUE(left->IsOn());
  EXPECT_TRUE(left->graphic->Enabled()) << "the check mark shows while on";
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"Left", true}}));

  // Left is already on when it joins, so the group starts with one toggle on and the next tap has
  // something to switch off.
  left->SetGroup(group);
  right->SetGroup(group);
  changes.clear();
  Tap(At(200, 0));
  EXPECT_TRUE(right->IsOn());
  EXPECT_FALSE(left->IsOn());
  EXPECT_FALSE(left->graphic->Enabled());
  // The toggle being switched off reports before the one switched on.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"Left", false}, {"Right", true}}));

  changes.clear();
  Tap(At(200, 0));
  EXPECT_TRUE(right->IsOn()) << "the group keeps one on";
  EXPECT_TRUE(changes.empty());
  // With this set, tapping the lit toggle may leave the group with none on.
  group->allowSwitchOff = true;
  Tap(At(200, 0));
  EXPECT_FALSE(right->IsOn());

  right->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 1u) << "only the tap above notified";
}

// Values set from code are checked first, then values set by touch; both end in the same Value and
// in the anchors of the fill and handle.
TEST_F(EventTest, SlidersClampRoundAndFollowTheFinger) {
  Slider* slider = WidgetBuilder::CreateSlider(&Root(), "Slider", {0.5f, 0.5f}, {800, 40});
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  slider->SetRange(0, 10);
  slider->SetValue(12);
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  slider->wholeNumbers = true;
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 4);
  // Callbacks get the value after clamping and rounding: 12 gives 10, -3 gives 0 and 3.6 gives 4.
  EXPECT_EQ(values, (std::vector<float>{10, 0, 4}));
  // The fill's right anchor is the value's share of the range: 4 of 10 is 0.4.
  EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 0.4f);
  // Rounding has to be off for the 0 to 1 range, or 0.75 could not be held.
  slider->wholeNumbers = false;
  slider->SetRange(0, 1);
  Step();

  Tap(At(200, 0));  // three quarters along the 800-unit track
  // The track runs from x -400 to 400, so x 200 gives (200 + 400) / 800 = 0.75.
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
  Drag(At(200, 0), At(-400, 0), 5);
  EXPECT_NEAR(slider->Value(), 0, 1e-3f);
  EXPECT_NEAR(slider->handleRect->AnchorMin().x, 0, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
