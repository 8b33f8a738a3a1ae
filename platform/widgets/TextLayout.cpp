/*
 * Turns UTF-8 text into glyph quads placed in a box. LayoutText splits the decoded text at line
 * feeds, measures it at the asked size, searches for a smaller size when it overflows and fitting
 * is on, then aligns the lines and places their glyphs. Wrapping works in ems, so a new size
 * changes the line width and needs a new wrap, which is why Measure runs again for each size
 * tried.
 */
#include "platform/widgets/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Advance(Font& font, const std::u32string& s) {
  float w = 0;
  for (char32_t c : s) w += font.GetGlyph(c).advance;
  return w;
}

// Greedy breaking at spaces; a word wider than the line is broken between characters.
// Widths in ems.
std::vector<std::u32string> Wrap(Font& font, const std::vector<std::u32string>& paragraphs, float maxWidth, bool wrap) {
  std::vector<std::u32string> lines;
  for (const std::u32string& para : paragraphs) {
    if (!wrap) {
      lines.push_back(para);
      continue;
    }
    std::u32string line;
    float lineWidth = 0;
    const float space = font.GetGlyph(U' ').advance;
    size_t i = 0;
    bool any = false;  // at least one word seen
    // The bound includes para.size(), so an empty paragraph still makes one pass with an empty
    // word and a trailing space is seen as a last empty word. Setting i to j + 1 ends the loop
    // after the final word.
    while (i <= para.size()) {
      size_t j = para.find(U' ', i);
      if (j == std::u32string::npos) j = para.size();
      std::u32string word = para.substr(i, j - i);
      float w = Advance(font, word);
      float needed = line.empty() ? w : lineWidth + space + w;
      // With a limit of 10 ems, a line of 6, a space of 0.5 and a word of 4 need 10.5, so the word
      // moves down. The second test accepts an empty word on an empty line whatever the limit.
      if (needed <= maxWidth || (line.empty() && word.empty())) {
        if (!line.empty()) {
          line.push_back(U' ');
          lineWidth += space;
        }
        line += word;
        lineWidth += w;
      } else if (w <= maxWidth) {
        // The break replaces the space, so neither line carries it.
        lines.push_back(line);
        line = word;
        lineWidth = w;
      } else {
        // Too long for any line: fill the current line's rest, then whole lines.
        if (!line.empty()) {
          lines.push_back(line);
          line.clear();
          lineWidth = 0;
        }
        for (char32_t c : word) {
          float cw = font.GetGlyph(c).advance;
          // A line takes at least one character even when that character is wider than the limit;
          // otherwise a narrow box would produce blank lines. The last piece stays in `line`, so
          // the next word can follow it.
          if (!line.empty() && lineWidth + cw > maxWidth) {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
          }
          line.push_back(c);
          lineWidth += cw;
        }
      }
      any = true;
      i = j + 1;
    }
    (void)any;
    lines.push_back(line);
  }
  return lines;
}

struct Measured {
  std::vector<std::u32string> lines;
  float width = 0, height = 0;
};

Measured Measure(Font& font, const std::vector<std::u32string>& paragraphs, float size, float boxWidth,
                 const TextLayoutOptions& o) {
  Measured m;
  // A box 480 wide at size 48 holds 10 ems. Size 0 is kept out of the division.
  m.lines = Wrap(font, paragraphs, size > 0 ? boxWidth / size : 0, o.wrap);
  for (const auto& l : m.lines) m.width = std::max(m.width, Advance(font, l) * size);
  float lineHeight = (font.Ascender() - font.Descender()) * size;
  size_t n = m.lines.size();
  // The first line counts at full height and only the further ones are scaled by the spacing:
  // three lines of 50 at spacing 1.2 make 50 + 50 * 1.2 * 2 = 170.
  m.height = n == 0 ? 0 : lineHeight + lineHeight * std::max(o.lineSpacing, 0.0f) * static_cast<float>(n - 1);
  return m;
}

// The small tolerance keeps float rounding from rejecting text that fills the box exactly.
bool Fits(const Measured& m, const Rect& box) { return m.width <= box.width + 0.01f && m.height <= box.height + 0.01f; }

}  // namespace

TextLayoutResult LayoutText(Font* font, std::string_view utf8, const Rect& box, const TextLayoutOptions& o) {
  TextLayoutResult result;
  if (!font) return result;
  // Starting with one paragraph gives empty text one empty line, and so the height of a line.
  std::vector<std::u32string> paragraphs(1);
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') paragraphs.emplace_back();
    else if (c != U'\r') paragraphs.back().push_back(c);
  }

  float size = std::max(o.fontSize, 0.0f);
  Measured m = Measure(*font, paragraphs, size, box.width, o);
  result.fits = Fits(m, box);
  if (!result.fits && o.fit) {
    // The largest size between the minimum and the asked size that fits.
    float lo = std::min(std::max(o.minFontSize, 0.0f), size), hi = size;
    Measured best = Measure(*font, paragraphs, lo, box.width, o);
    float bestSize = lo;
    result.fits = Fits(best, box);
    if (result.fits) {
      // Each halving keeps lo at a size that fits and hi at one that does not. Fourteen of them
      // narrow a range of 10 to 48 to about 0.002 units, and `best` holds the lines of the last
      // size that fitted.
      for (int i = 0; i < 14; ++i) {
        float mid = (lo + hi) * 0.5f;
        Measured t = Measure(*font, paragraphs, mid, box.width, o);
        if (Fits(t, box)) {
          lo = mid;
          best = std::move(t);
          bestSize = mid;
        } else {
          hi = mid;
        }
      }
    }
    m = std::move(best);
    size = bestSize;
  }
  result.appliedFontSize = size;
  result.lines = m.lines;
  result.size = {m.width, m.height};

  // Relies on TextAlign listing three rows of three: MiddleRight is 5, which gives column 2 and
  // row 1. Reordering the enum would break this.
  const int column = static_cast<int>(o.alignment) % 3, row = static_cast<int>(o.alignment) / 3;
  float top;
  if (row == 0) top = box.YMax();
  else if (row == 1) top = box.Center().y + m.height * 0.5f;
  else top = box.y + m.height;
  const float lineAdvance = (font->Ascender() - font->Descender()) * size * std::max(o.lineSpacing, 0.0f);
  for (size_t li = 0; li < m.lines.size(); ++li) {
    const std::u32string& line = m.lines[li];
    float w = Advance(*font, line) * size;
    float pen = column == 0 ? box.x : column == 1 ? box.Center().x - w * 0.5f : box.XMax() - w;
    // With y up, the first baseline lies one ascender below the top and later lines step
    // downwards.
    float baseline = top - font->Ascender() * size - lineAdvance * static_cast<float>(li);
    for (char32_t c : line) {
      const Glyph& g = font->GetGlyph(c);
      // An empty glyph gets no quad but still moves the pen.
      if (!g.empty) {
        Rect quad{pen + g.offset.x * size, baseline + g.offset.y * size, g.size.x * size, g.size.y * size};
        result.glyphs.push_back({quad, g.uv});
      }
      pen += g.advance * size;
    }
  }
  return result;
}

}  // namespace platform
