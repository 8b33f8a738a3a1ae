#pragma once
// Short ways to build the common widgets in the game's style (scenes, templates, demos).
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

class Button;
class Canvas;
class GameObject;
class ListView;
class RectTransform;
class ScrollView;
class Slider;
class Toggle;
class UIImage;
class UIText;

/// Every function makes a new object under `parent` with a RectTransform placed by
/// RectTransform::Place (anchor and pivot `anchor`, `size`, `offset`) and returns the
/// main component; the object is reached with GetGameObject().
class WidgetBuilder {
 public:
  /// A screen canvas as a root object of the active scene.
  static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
  /// An empty widget (a RectTransform only).
  static RectTransform* CreateRect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                                   Vec2 offset = {0, 0});
  /// A widget filling its parent less `margins` (left, bottom, right, top).
  static RectTransform* CreateStretched(GameObject* parent, const std::string& name, Vec4 margins = {0, 0, 0, 0});
  static UIImage* CreateImage(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, const Color& color,
                              float radius = 0, Vec2 offset = {0, 0});
  /// A white rounded card with a shadow.
  static UIImage* CreatePanel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                              Vec2 offset = {0, 0});
  static UIText* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                            const Color& color, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
  /// A rounded button in `fill` whose first child "Text" is its label.
  static Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, const Color& fill,
                              Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
  /// A pill toggle with a check mark child "Checkmark" and a label child "Label".
  static Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor,
                              Vec2 size, Vec2 offset = {0, 0});
  /// A track with children "Fill Area/Fill" and "Handle Slide Area/Handle".
  static Slider* CreateSlider(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                              Vec2 offset = {0, 0});
  /// A vertical scroll view: children "Viewport" (masked) and "Viewport/Content", the
  /// content stretched across the top of the viewport.
  static ScrollView* CreateScrollView(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                                      Vec2 offset = {0, 0});
  /// A scroll view with a list view beside it.
  static ListView* CreateListView(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size,
                                  Vec2 offset = {0, 0});
};

}  // namespace platform
