/*
 * Turns the credits Markdown into text labels stacked down a scroll column. Parse splits the text
 * into blocks line by line; OnEnable does the reading and layout once, measuring each label before
 * it places the next.
 */
#include "screens/CreditsPanel.h"

#include <sstream>

#include "platform/io/Resources.h"

using namespace platform;

std::vector<CreditsPanel::Block> CreditsPanel::Parse(const std::string& markdown) {
  std::vector<Block> blocks;
  std::string paragraph;
  // Ends the open paragraph. With nothing gathered it adds no block, so repeated blank lines leave
  // no gaps.
  auto flush = [&] {
    if (!paragraph.empty()) blocks.push_back({false, paragraph});
    paragraph.clear();
  };
  std::istringstream in(markdown);
  for (std::string line; std::getline(in, line);) {
    // Files with CRLF line ends leave a '\r' that getline keeps.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string clean;
    for (char c : line)
      if (c != '`') clean += c;
    if (clean.starts_with("## ")) {
      flush();
      blocks.push_back({true, clean.substr(3)});
    } else if (clean.starts_with("# ")) {
      flush();
    } else if (clean.find_first_not_of(' ') == std::string::npos) {
      flush();
    } else if (clean.starts_with("- ") || clean.starts_with("* ")) {
      flush();
      // The item opens a paragraph, so a following plain line joins it: "- a" then "  b" gives one
      // block, "a b" after the bullet.
      paragraph = "\u2022 " + clean.substr(2);
    } else {
      const size_t start = clean.find_first_not_of(' ');
      paragraph += (paragraph.empty() ? "" : " ") + clean.substr(start);
    }
  }
  flush();
  return blocks;
}

void CreditsPanel::OnEnable() {
  Component::OnEnable();
  RectTransform* column = content.Get();
  if (filled || !column) return;
  // Set only once there is a column, so a panel without content tries again when next enabled.
  filled = true;
  std::vector<Block> blocks;
  if (std::optional<std::string> text = Resources::ReadText(CREDITS_FILE)) blocks = Parse(*text);
  else Log::Warning(std::string("CreditsPanel: no ") + CREDITS_FILE + " in the resources");
  if (blocks.empty()) blocks.push_back({false, "The credits could not be read."});
  float y = 0;
  int n = 0;
  for (const Block& block : blocks) {
    const float size = block.heading ? Style::FONT_BODY : Style::FONT_CAPTION;
    UIText* label = WidgetBuilder::CreateText(&column->GetGameObject(), "Block" + std::to_string(n++), block.text, size,
                                              block.heading ? Style::PRIMARY_DARK : Style::TEXT_PRIMARY, {0.5f, 1},
                                              {width, 4000});
    label->wrap = true;
    label->fitInBox = false;
    label->alignment = TextAlign::UpperLeft;
    label->lineSpacing = 1.15f;
    // Measured after the wrap and spacing settings that shape the text; the 4000 high box is
    // temporary.
    float height = label->Layout().size.y;
    // Without a font (no graphics device) the height is estimated from the text's length.
    if (height <= 0) {
      const float perLine = width / (size * 0.5f);
      // Takes a character as half the font size wide: at width 800 and size 40 a line holds 40, so
      // 100 bytes give 3.5 lines of 52, or 182.
      height = (static_cast<float>(block.text.size()) / perLine + 1) * size * 1.3f;
    }
    if (block.heading && y > 0) y += Style::SPACE_L;
    RectTransform& rect = label->GetRectTransform();
    rect.SetSizeDelta({width, height + Style::SPACE_S});
    rect.SetAnchoredPosition({0, -y});
    y += height + Style::SPACE_M;
  }
  // The column takes the total height, so the scroll range covers every block.
  column->SetSizeDelta({0, y + Style::SPACE_XL});
}
