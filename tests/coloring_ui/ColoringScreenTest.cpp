// The colouring screen over a real colouring scene: palette, hints, description, palette
// position, the back action and the freestyle controls.
#include "tests/coloring_ui/ScreenSceneFixture.h"

#include "coloring_ui/FreeColor.h"
#include "coloring_ui/FreestyleColors.h"
#include "coloring_ui/ShopUI.h"
#include "core/ColorContrast.h"
#include "engine/SVGShape.h"
#include "platform/io/Resources.h"

namespace coloring_ui_test {
namespace {

/// A banner of a fixed height, for the palette position.
class FixedBanner : public BannerAd {
 public:
  // The height is in screen pixels, as a real banner reports it, and the screen has to turn it
  // into layout units. Loading does nothing and IsLoaded is true from the start, so the banner
  // counts as present as soon as it is assigned.
  explicit FixedBanner(float h) : height(h) {}
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override { hidden = true; }
  void Destroy() override {}
  float GetHeightInPixels() const override { return height; }
  bool IsLoaded() const override { return true; }
  // Showing until the first Hide. Show does not clear the flag, so a banner hidden once stays
  // hidden.
  bool IsShowing() const override { return !hidden; }
  float height;
  bool hidden = false;
};

TEST_F(ScreenSceneTest, PaletteButtonsAreNamedAndNumberedAndCompleteOnlyInRange) {
  Open(ReadFixture("three.svg"));
  ColoringScreen* screen = Screen();
  ASSERT_EQ(screen->buttons.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Button(i)->GetGameObject().Name(), "btn_color_" + std::to_string(i));
    EXPECT_EQ(Button(i)->text->GetText(), std::to_string(i + 1));
    EXPECT_EQ(Button(i)->colorID, i);
  }
  // The number is black or white, whichever reads better on the disc.
  const Color disc = Button(0)->inner->GetColor();
  // The expected colour is worked out from the disc itself, so the check still holds if the
  // drawing's colours change.
  EXPECT_EQ(Button(0)->text->GetColor(), ColorContrast::ReadableOn(disc));

  // With two buttons the valid ids are 0 and 1: -1 lies below the range, 2 is the first id past it
  // and 99 is far outside. None of them may mark a button.
  for (int outside : {-1, 2, 99}) screen->SetButtonComplete(outside);
  EXPECT_FALSE(Button(0)->done);
  EXPECT_FALSE(Button(1)->done);

  // Colour 1 is selected before it is completed, because the ring is expected to stay only on a
  // button that had it at that moment.
  Press(1);
  screen->SetButtonComplete(1);
  PaletteButton* done = Button(1);
  EXPECT_TRUE(done->done);
  EXPECT_TRUE(Shown(done->check.Get()));
  EXPECT_FALSE(Shown(done->text.Get()));
  EXPECT_EQ(done->inner->GetColor(), SVGManager::Instance()->gray);
  EXPECT_TRUE(Shown(done->outer.Get())) << "completed while selected: the ring stays";
  EXPECT_EQ(done->outer->GetColor(), done->check->GetColor());
  // Another selection leaves the done ring alone; pressing the done button changes nothing.
  Press(0);
  EXPECT_TRUE(Shown(done->outer.Get()));
  EXPECT_EQ(SVGManager::Instance()->currentColor, 0);
  // The selection is held twice, as the manager's currentColor and the screen's selectedBtn. A
  // refused press must leave both on colour 0, or the palette would show one colour while another
  // is painted.
  Press(1);
  EXPECT_EQ(SVGManager::Instance()->currentColor, 0);
  EXPECT_EQ(screen->selectedBtn.Get(), Button(0));
}

TEST_F(ScreenSceneTest, SelectionMovesTheRing) {
  Open(ReadFixture("three.svg"));
  Press(0);
  EXPECT_TRUE(Button(0)->IsSelected());
  Press(1);
  EXPECT_FALSE(Button(0)->IsSelected());
  EXPECT_TRUE(Button(1)->IsSelected());
  EXPECT_EQ(SVGManager::Instance()->currentColor, 1);
}

TEST_F(ScreenSceneTest, HintButtonReadsAdWithoutHintsAndThePanelOpensWithoutSpending) {
  Open(ReadFixture("three.svg"));
  ColoringScreen* screen = Screen();
  EXPECT_EQ(HintText(), "3");

  // No colour selected but hints left: the first unfinished colour is taken and the hint used.
  Button(0)->SetComplete();
  // Button 0 is already complete, so the search for an unfinished colour passes it and stops at 1.
  // The same press then takes the hints from 3 to 2.
  screen->OnHintPress();
  EXPECT_FALSE(screen->shop->ActiveSelf());
  EXPECT_TRUE(Button(1)->IsSelected());
  EXPECT_EQ(SVGManager::Instance()->currentColor, 1);
  EXPECT_EQ(PlayerData::Instance()->Hint, 2);

  // The count goes 2, 1, 0. The press that spends the last hint still acts as a hint and leaves
  // the panel closed; only a press that finds 0 opens it.
  for (int left : {1, 0}) {
    screen->OnHintPress();
    EXPECT_EQ(PlayerData::Instance()->Hint, left);
    EXPECT_FALSE(screen->shop->ActiveSelf());
  }
  EXPECT_EQ(HintText(), "Ad");
  // Reading the stored text shows that a spent hint is saved at once and not just changed in
  // memory.
  EXPECT_EQ(Settings::Shared().GetString("PlayerData"), R"({"Hint":0,"interstitialAdCounter":0})");
  screen->OnHintPress();
  EXPECT_TRUE(screen->shop->ActiveSelf());
  EXPECT_EQ(PlayerData::Instance()->Hint, 0);
}

TEST_F(ScreenSceneTest, DescriptionHidesSixSecondsAfterTheFirstOfTwoPresses) {
  Open(ReadFixture("three.svg"), eState::Basic, "A quiet harbour at dawn.");
  ColoringScreen* screen = Screen();
  ASSERT_TRUE(Shown(screen->DescriptionBtn.Get()));
  // The text's parent is the object switched on and off, so visibility is checked there and not on
  // the text.
  GameObject* panel = screen->TextDescription->GetGameObject().Parent();
  screen->DescriptionBtn->Press();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(screen->TextDescription->GetText(), "A quiet harbour at dawn.");
  // The presses come at 0 s and 3 s, and the panel is looked at after 5.8 s and 6.2 s. If the
  // second press restarted the wait, the panel would still be open at 6.2 s and close only at 9 s.
  Run(3);
  screen->DescriptionBtn->Press();
  Run(2.8f);
  EXPECT_TRUE(panel->ActiveSelf());
  Run(0.4f);
  EXPECT_FALSE(panel->ActiveSelf()) << "hidden 6 s after the first press";
}

TEST_F(ScreenSceneTest, AnArtworkWithoutDescriptionHasNoDescriptionButton) {
  Open(ReadFixture("three.svg"));
  EXPECT_FALSE(Shown(Screen()->DescriptionBtn.Get()));
  EXPECT_FALSE(Shown(Screen()->AutoColoringBtn.Get()));
  EXPECT_FALSE(Shown(Screen()->ShareBtn.Get()));
}

TEST_F(ScreenSceneTest, TheFinishedStateReplacesTheHintButtonByTheShareButton) {
  Open(ReadFixture("three.svg"));
  // Regions are filled directly, without taps or a selected colour. The step that follows gives
  // the screen a frame to react before its buttons are read.
  for (const Ref<SVGShape>& region : SVGManager::Instance()->shapes) region->FillShape();
  Step();
  ColoringScreen* screen = Screen();
  // The letter after Text in this member's name is a Cyrillic С, so the name typed with a Latin C
  // does not match it.
  ASSERT_TRUE(Shown(screen->TextСongratulations.Get())) << "the artwork is finished";
  EXPECT_FALSE(Shown(screen->hintBtn.Get()));
  EXPECT_TRUE(Shown(screen->ShareBtn.Get()));
}

TEST_F(ScreenSceneTest, ResizeLiftsThePaletteAboveTheBannerAndMovesYpos) {
  Open(ReadFixture("three.svg"));
  ColoringScreen* screen = Screen();
  const float top = screen->paletteY;
  // Ypos is the upper edge of the palette strip and sits 10 units above the palette's own
  // position. Both have to move together when a banner appears.
  EXPECT_FLOAT_EQ(screen->Ypos, top + 10);
  AdManager* ads = AdManager::Instance();
  ads->bannerView = std::make_shared<FixedBanner>(100.0f);
  // The event is raised by hand, after the banner is in place, because the screen's response
  // depends on the banner's height.
  AdManager::OnBanner();
  // 1920 / 960 layout units per pixel: 100 pixels are 200 units, less the 15 of overlap.
  EXPECT_FLOAT_EQ(screen->paletteReference->AnchoredPosition().y, top + 185);
  EXPECT_FLOAT_EQ(screen->Ypos, top + 195);
  // IsOnPaletteStrip takes pixels, hence the halving of layout units. The edge is at top + 195, so
  // 194 falls one unit inside the strip and 196 one unit outside.
  EXPECT_TRUE(SVGManager::Instance()->IsOnPaletteStrip({100, (top + 194) / 2}));
  EXPECT_FALSE(SVGManager::Instance()->IsOnPaletteStrip({100, (top + 196) / 2}));
  ads->bannerView.reset();
}

TEST_F(ScreenSceneTest, SystemBackLeavesOnlyWithOneStackedScreen) {
  Open(ReadFixture("three.svg"));
  ColoringScreen* screen = Screen();
  UIScreenManager* manager = UIScreenManager::Instance();
  ASSERT_EQ(manager->screenStacks.size(), 1u);
  // A second name on the stack is enough to make the back action hold off; no such screen has to
  // exist. Taking it out again leaves the single screen for which back starts the closing
  // animation.
  manager->screenStacks.insert(manager->screenStacks.begin(), "NotLoaded");
  screen->OnBack();
  EXPECT_FALSE(screen->animator->IsInState(ColoringScreen::FADE_IN));
  manager->screenStacks.erase(manager->screenStacks.begin());
  screen->OnBack();
  EXPECT_TRUE(screen->animator->IsInState(ColoringScreen::FADE_IN));
  Run(0.6f);
  EXPECT_TRUE(engine->QuitRequested()) << "no scene Main: the closing animation ends the run";
}

TEST_F(ScreenSceneTest, ARewardOfTenStillAddsOneHint) {
  // The reward and the video length are set before the manager is first asked for, so that they
  // are in place for the video it requests at start.
  LocalAdNetwork::Shared().config.reward = {10, "coins"};
  LocalAdNetwork::Shared().config.videoSeconds = 0.5f;
  AdManager::Instance();
  Open(ReadFixture("three.svg"));
  PlayerData::Instance()->Hint = 0;
  ColoringScreen* screen = Screen();
  screen->OnHintPress();
  ShopUI* shop = screen->shop->GetComponent<ShopUI>();
  ASSERT_TRUE(AdManager::Instance()->IsRewardedready());
  EXPECT_TRUE(shop->rewardedVideo->ActiveSelf());
  LogCapture log;
  shop->ShowRewardedVideo();
  // One second outlasts the half-second video. The hints go from 0 to 1, and the 10 coins appear
  // only in the log.
  Run(1);
  EXPECT_EQ(PlayerData::Instance()->Hint, 1);
  EXPECT_EQ(HintText(), "1");
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for 10 coins"));
}

TEST_F(ScreenSceneTest, HintPanelShowsTheVideoWithinTwoSecondsOfItsLoad) {
  // The number only has to exceed the loads tried while the screen opens, since failed loads are
  // retried and each attempt uses one up.
  LocalAdNetwork::Shared().config.failNextLoads = 1000;  // nothing loads for now
  AdManager* ads = AdManager::Instance();
  Open(ReadFixture("three.svg"));
  PlayerData::Instance()->Hint = 0;
  Screen()->OnHintPress();
  ShopUI* shop = Screen()->shop->GetComponent<ShopUI>();
  EXPECT_FALSE(shop->rewardedVideo->ActiveSelf());
  LocalAdNetwork::Shared().config.failNextLoads = 0;
  LocalAdNetwork::Shared().config.latencySeconds = 0.5f;
  Run(0.6f);  // the retry after the last failure loads
  ASSERT_TRUE(ads->IsRewardedready());
  // The video became ready while the panel was already open, so the panel has to notice it by
  // itself. The button may appear late, but within these two seconds.
  Run(2);
  EXPECT_TRUE(shop->rewardedVideo->ActiveSelf());
}

TEST_F(ScreenSceneTest, WithAdvertsOffThePanelOffersAFreeHint) {
  // The flag has to be set before the manager is asked for, because the test expects it never to
  // create an interstitial or a banner.
  AdManager::SetAdsDisabledByFlag(true);
  AdManager* ads = AdManager::Instance();
  Open(ReadFixture("three.svg"));
  EXPECT_EQ(ads->interstitial, nullptr);
  EXPECT_EQ(ads->bannerView, nullptr);
  // Taking the whole count away through AddHints also raises OnHintValueChanged, which lets the
  // button's label follow the count down to 0.
  PlayerData::AddHints(-PlayerData::Instance()->Hint);
  EXPECT_EQ(HintText(), "Free") << "no advert badge without adverts";
  Screen()->OnHintPress();
  ShopUI* shop = Screen()->shop->GetComponent<ShopUI>();
  EXPECT_FALSE(shop->rewardedVideo->ActiveSelf());
  ASSERT_TRUE(shop->freeHint->ActiveSelf());
  shop->TakeFreeHint();
  EXPECT_EQ(PlayerData::Instance()->Hint, 1);
  // The flag is static and would otherwise carry over into later tests.
  AdManager::SetAdsDisabledByFlag(false);
}

TEST_F(ScreenSceneTest, FreestyleControlsSitInThePaletteBarAndSwatchesSelectOneAtATime) {
  // The root points at the project's content folder for the freestyle palettes. It is a
  // process-wide setting, so the test puts it back at the end.
  Resources::SetRoot(std::filesystem::path(HF_TEST_SOURCE_DIR) / "content");
  Open(ReadFixture("three.svg"), eState::Freestyle);
  Step(2);
  ColoringScreen* screen = Screen();
  GameObject* bar = &screen->paletteReference->GetGameObject();
  GameObject* strip = bar->Find("Colors");
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->GetComponent<RectTransform>()->AnchoredPosition().y, 0);
  EXPECT_EQ(strip->GetComponent<FreestyleColors>(), nullptr) << "removed once the swatches exist";
  std::vector<FreeColor*> swatches = strip->GetComponentsInChildren<FreeColor>();
  ASSERT_GE(swatches.size(), 2u);
  // The second click must clear the mark on the first swatch as well as set its own. Each swatch
  // has its own mark, so without that both would look selected.
  swatches[0]->OnClick();
  swatches[1]->OnClick();
  EXPECT_FALSE(swatches[0]->active->GetGameObject().ActiveSelf());
  EXPECT_TRUE(swatches[1]->active->GetGameObject().ActiveSelf());
  swatches[1]->OnClick();
  EXPECT_TRUE(swatches[1]->active->GetGameObject().ActiveSelf()) << "selecting it again keeps it";
  EXPECT_EQ(SVGManager::Instance()->freestyleColor, swatches[1]->myColor);
  Resources::SetRoot({});
}

/// A drag on the strip holds colouring back until it ends or the strip goes away.
void ExpectDragHoldsBackColouring(PaletteScroll* scroll) {
  // A failed ASSERT leaves only this helper, not the test that called it. The pointer is checked
  // first because callers pass the result of a component lookup.
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(scroll->GetGameObject().ActiveInHierarchy());
  // This host is made on the spot and never told about the strip, yet it must see the drag, so the
  // drag state cannot belong to one host.
  GameColoringHost host;
  EXPECT_FALSE(host.PaletteIsDragging());
  PointerEventData drag;
  scroll->OnBeginDrag(drag);
  EXPECT_TRUE(host.PaletteIsDragging());
  scroll->OnEndDrag(drag);
  EXPECT_FALSE(host.PaletteIsDragging());
  // This drag never gets its OnEndDrag. Switching the strip off has to release it, or colouring
  // would stay blocked with no strip left to end the drag.
  scroll->OnBeginDrag(drag);
  scroll->GetGameObject().SetActive(false);
  EXPECT_FALSE(host.PaletteIsDragging());
}

TEST_F(ScreenSceneTest, ADragOnThePaletteHoldsBackColouring) {
  Open(ReadFixture("three.svg"));
  // The scroll is looked up from the button container towards its parents. The freestyle test
  // searches downwards from its strip instead.
  ExpectDragHoldsBackColouring(Screen()->colorContainer->GetComponentInParent<PaletteScroll>());
}

TEST_F(ScreenSceneTest, ADragOnTheFreestyleSwatchesHoldsBackColouring) {
  Resources::SetRoot(std::filesystem::path(HF_TEST_SOURCE_DIR) / "content");
  Open(ReadFixture("three.svg"), eState::Freestyle);
  Step(2);
  GameObject* strip = Screen()->paletteReference->GetGameObject().Find("Colors");
  ASSERT_NE(strip, nullptr);
  ExpectDragHoldsBackColouring(strip->GetComponentInChildren<PaletteScroll>());
  Resources::SetRoot({});
}

}  // namespace
}  // namespace coloring_ui_test
