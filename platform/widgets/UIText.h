#pragma once
// A text label: font size, colour, alignment, wrapping and fitting inside its box.
#include <string>

#include "platform/gfx/Font.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/TextLayout.h"

namespace platform {

/// UTF-8 text laid out in its rectangle. Text does not catch touches unless
/// `raycastTarget` is set (off by default, unlike other graphics).
class UIText : public Graphic {
 public:
  UIText();
  UIText(const UIText&) = default;

  const std::string& GetText() const { return text; }
  void SetText(std::string utf8) { text = std::move(utf8); }

  /// Layout units per em.
  float fontSize = 48;
  TextAlign alignment = TextAlign::MiddleCenter;
  /// Breaks lines at spaces (and inside words longer than the box) to fit the width.
  bool wrap = true;
  /// Shrinks the font size (down to `minFontSize`) until the text fits the box.
  bool fitInBox = true;
  float minFontSize = 10;
  /// Line advance as a multiple of the font's line height.
  float lineSpacing = 1;
  /// nullptr uses Font::Default().
  FontPtr font;

  /// The layout of the current text in the current rectangle.
  TextLayoutResult Layout() const;
  void Populate(UiMesh& mesh, const Color& tint) const override;

 private:
  std::string text;
};

}  // namespace platform
