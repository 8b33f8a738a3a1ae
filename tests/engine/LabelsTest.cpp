// Number labels: nudging close pairs, visibility by zoom, removal on fill, layers.
#include "tests/engine/ColoringFixture.h"

namespace coloring_test {
namespace {

Vec2 LabelAt(int region) {
  GameObject* go = NumbersManager::Instance()->GetNumberBuId(region);
  return go ? Vec2(go->GetTransform().Position()) : Vec2(NAN);
}

TEST_F(ColoringTest, CloseLabelsMoveApartAndLabelsAtOneCentreStay) {
  Open(ReadFixture("labels.svg"));
  // Markers 0.1 apart with 20-unit boxes (threshold 0.16) move 0.025 away from each other.
  EXPECT_NEAR(LabelAt(0).x, -1.56f - 0.025f, 1e-4f);
  EXPECT_NEAR(LabelAt(1).x, -1.46f + 0.025f, 1e-4f);
  EXPECT_NEAR(LabelAt(0).y, 1.56f, 1e-4f);
  // Two markers at one centre are not moved.
  EXPECT_NEAR(LabelAt(2).x, 0.44f, 1e-4f);
  EXPECT_NEAR(LabelAt(3).x, 0.44f, 1e-4f);
}

TEST_F(ColoringTest, LabelsShowOnlyWhileWiderThanATinyShareOfTheView) {
  Open(ReadFixture("labels.svg"));
  NumbersManager* numbers = NumbersManager::Instance();
  // The rule holds from the start, before any zoom announces a width.
  const float opening = camera->GetCameraPixelWidth();
  for (int region : {0, 1, 2, 3}) {
    GameObject* label = numbers->GetNumberBuId(region);
    EXPECT_EQ(label->ActiveSelf(), label->GetComponent<TextLabel>()->BoxSize().x / 100 > 0.012f * opening) << region;
  }
  camera->OnCameraOrthoSizeChange(10.0f);
  EXPECT_TRUE(numbers->GetNumberBuId(2)->ActiveSelf());   // 15 units: 0.15 > 0.12
  EXPECT_FALSE(numbers->GetNumberBuId(3)->ActiveSelf());  // 10 units: 0.10 < 0.12
  camera->OnCameraOrthoSizeChange(5.0f);
  EXPECT_TRUE(numbers->GetNumberBuId(3)->ActiveSelf());
  EXPECT_EQ(numbers->GetNumberBuId(3)->GetComponent<TextLabel>()->Text(), "3");
}

TEST_F(ColoringTest, FillingARegionRemovesOnlyItsLabel) {
  Open(ReadFixture("labels.svg"));
  manager->UpdateCurrentColor(2);
  Region(3)->FillIn();
  Step();
  NumbersManager* numbers = NumbersManager::Instance();
  EXPECT_EQ(numbers->GetNumberBuId(3), nullptr);
  EXPECT_NE(numbers->GetNumberBuId(2), nullptr);
  EXPECT_NE(numbers->GetNumberBuId(0), nullptr);
}

TEST_F(ColoringTest, LabelsRiseWhileTheViewMovesAndComeBackWhenTheFingerLifts) {
  Open(ReadFixture("labels.svg"));
  GameObject* container = NumbersManager::Instance()->container.Get();
  // A drag: down, two moves (the camera announces the move), still down, then up.
  const Vec2 p{270, 480};
  input->frames.push_back([p](InputSink& s) { s.FingerDown(0, p); });
  input->frames.push_back([p](InputSink& s) { s.FingerMove(0, p + Vec2(20, 0)); });
  Step(2);
  EXPECT_FLOAT_EQ(container->GetTransform().Position().z, -1.0f);
  input->frames.push_back([p](InputSink& s) { s.FingerUp(0, p + Vec2(20, 0)); });
  Step();
  EXPECT_FLOAT_EQ(container->GetTransform().Position().z, 0.0f);
}

}  // namespace
}  // namespace coloring_test
