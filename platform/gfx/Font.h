#pragma once
// FreeType glyphs rendered as signed distance fields into one atlas texture.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/Texture.h"

namespace platform {

/// One glyph of the atlas. Sizes are in ems (multiples of the font size).
struct Glyph {
  Rect uv;        ///< atlas rectangle in texture coordinates (0..1), y up
  Vec2 offset{};  ///< bottom-left of the quad relative to the pen, y up
  Vec2 size{};    ///< quad size, including the distance field's margin
  float advance = 0;
  Rect ink;           ///< outline box relative to the pen, without margin
  bool empty = true;  ///< nothing to draw (spaces)
};

/// A face (with an optional fallback face for characters it lacks) whose glyphs are
/// rendered on first use. The atlas texture grows in content, never in size: when it is
/// full further glyphs are logged once and drawn as nothing.
class Font {
 public:
  /// The friendly rounded face of the game (Comfortaa Bold) with DejaVu Sans as the
  /// fallback, found through fontconfig or the usual Debian paths. Shared, loaded once;
  /// nullptr (logged) when no font file is found.
  static std::shared_ptr<Font> Default();
  /// Loads a font file; `fallbackPath` may be empty. nullptr (logged) on failure.
  static std::shared_ptr<Font> Load(const std::string& path, const std::string& fallbackPath = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Glyph of a code point (the fallback's, or the replacement box when neither face has it).
  const Glyph& GetGlyph(char32_t codePoint);
  /// Atlas with the distance in alpha (0.5 on the outline, larger inside), one byte a pixel.
  const TexturePtr& Atlas() const { return atlas; }
  /// Line box above and below the baseline, in ems.
  float Ascender() const { return ascender; }
  float Descender() const { return descender; }
  /// Distance-field margin in ems (how far outlines and halos can reach).
  float Spread() const;
  const std::string& Path() const { return path; }

 private:
  Font() = default;
  struct Faces;
  bool RenderInto(char32_t codePoint, Glyph& glyph);
  std::unique_ptr<Faces> faces;
  std::unordered_map<char32_t, Glyph> glyphs;
  TexturePtr atlas;
  std::string path;
  float ascender = 0.8f, descender = -0.2f;
  int shelfX = 1, shelfY = 1, shelfHeight = 0;
  bool fullLogged = false;
};

using FontPtr = std::shared_ptr<Font>;

/// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform
