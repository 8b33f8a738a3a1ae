#pragma once
// The number labels of the basic mode: one text label per label marker, on a world-space
// canvas over the artwork.
#include <vector>

#include "core/Singleton.h"
#include "engine/NumberReference.h"
#include "engine/SVGNumber.h"
#include "platform/core/Core.h"
#include "platform/gfx/Font.h"

class ColoringCamera;

/// Scene-bound singleton on the canvas object. The canvas is this object's transform,
/// measuring in view-box units (scale 0.01: 100 canvas units make one world unit); the
/// labels are children of `container`. Fields marked "set in the scene" are assigned by
/// the scene builder before the object is activated.
class NumbersManager : public Singleton<NumbersManager> {
 public:
  /// Parent of all labels; its world position is the label layer (depth 0 or -1). Set in the scene.
  platform::Ref<platform::GameObject> container;
  /// Label template: a TextLabel with a NumberReference. Set in the scene.
  platform::Ref<platform::GameObject> numberTextReference;
  /// Source of the visible-width announcements. Set in the scene.
  platform::Ref<ColoringCamera> mainCamera;
  /// The labels, at the positions of `numbers`; removed ones read as empty.
  std::vector<platform::Ref<NumberReference>> numbersGO;
  /// Width and height of the canvas, view-box units.
  platform::Vec2 canvasSize{100, 100};
  /// Copy of SVGManager::numbers, in marker order.
  std::vector<SVGNumber> numbers;

  /// Listener of OnShapesLoaded: AdjustCanvas.
  void Initialize();
  /// Sizes the canvas to the view box, shows "Drawing numbers...", runs Populate.
  void AdjustCanvas();
  /// Renders the digits of `font` (null: Font::Default()) now, at a moment with time to
  /// spare: the first labels shown would otherwise render each digit they are the first to
  /// use, a few milliseconds each.
  static void ReadyDigits(const platform::FontPtr& font = nullptr);
  /// ReadyDigits for the labels' own font, unless it was the last font readied; whether it ran.
  bool ReadyLabelDigits() const;
  /// Makes one label per placement, nudging close pairs apart, each shown or hidden by the
  /// rule of UpdateNumbersAppearance for the view of the moment.
  void Populate();
  /// Shows each label wider than 1.2 % of `width` (world units), hides the others.
  void UpdateNumbersAppearance(float width);
  /// Removes the labels of regions already filled (or without a record).
  void CheckNumbersInUse();
  /// Removes the label of region `i`, if it has one.
  void DestroyNumber(int i);
  /// The label object of region `id`, or nullptr.
  platform::GameObject* GetNumberBuId(int id) const;
  /// A short swell of region `id`'s label, if it has one (the cue of a wrong tap).
  void Pulse(int id);
  /// Labels to depth -1, over the line art.
  void UpLayer();
  /// Labels back to depth 0.
  void DownLayer();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::EventToken movedToken = 0, stopToken = 0, widthToken = 0;
  platform::Ref<ColoringCamera> subscribedCam, widthCam;
};
