#pragma once
// The credits of every artwork pack, the fonts and the sounds, read from the library.
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/widgets/Widgets.h"

/// On the credits panel: the first time it is shown it reads CREDITS_FILE and lays its
/// headings and paragraphs out down `content`. A missing file shows one line saying so.
class CreditsPanel : public platform::Component {
 public:
  static constexpr const char* CREDITS_FILE = "CREDITS.md";

  /// A heading or a paragraph of the credits file.
  struct Block {
    bool heading = false;
    std::string text;
  };

  CreditsPanel() = default;
  CreditsPanel(const CreditsPanel& o) : Component(o), content(o.content), width(o.width) {}

  /// The scroll view's content.
  platform::Ref<platform::RectTransform> content;
  /// Width of the text column in layout units.
  float width = 800;

  /// The blocks of a Markdown text: "## " lines are headings, paragraphs are joined into
  /// one line each, list items keep a bullet, the document title ("# ") and code marks go.
  static std::vector<Block> Parse(const std::string& markdown);

 protected:
  void OnEnable() override;

 private:
  bool filled = false;
};
