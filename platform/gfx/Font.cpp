/*
 * Finds font files, renders single glyphs as signed distance fields with FreeType and packs them
 * into one square atlas texture. Font::Default looks up the paths and hands them to Load, which
 * opens the faces and creates the atlas. After that GetGlyph serves glyphs from a map and calls
 * RenderInto on a miss, which moves the shared shelf cursor along as it fills the atlas. Metrics
 * are divided by PIXEL_SIZE, so they come out in ems. DecodeUtf8 stands apart and turns text into
 * the code points GetGlyph takes.
 */
#include "platform/gfx/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr int PIXEL_SIZE = 48;  // glyph size in the atlas; the field keeps it sharp when scaled
constexpr int SPREAD = 6;       // distance-field margin in atlas pixels
constexpr int ATLAS_SIZE = 1024;

// Returns the first fallback path that exists when fontconfig has no exact family match, or an
// empty string when none does.
std::string FindFont(const char* pattern, const std::vector<const char*>& fallbacks) {
  std::string found;
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      // Only take fontconfig's answer when it found the family asked for, not a substitute.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        // "Comfortaa:bold" is compared as "Comfortaa". Without a colon, find gives npos and substr
        // keeps the whole name.
        std::string wanted(pattern);
        wanted = wanted.substr(0, wanted.find(':'));
        if (std::string(reinterpret_cast<char*>(family)) == wanted) found = reinterpret_cast<char*>(file);
      }
      // The file and family strings belong to the match, so found must hold its own copy by now.
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
  }
  if (!found.empty()) return found;
  for (const char* path : fallbacks) {
    // With an error code, exists reports a failure as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  return {};
}
}  // namespace

struct Font::Faces {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Face fallback = nullptr;
  // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in
  // it.
  ~Faces() {
    if (fallback) FT_Done_Face(fallback);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::u32string DecodeUtf8(std::string_view s) {
  // Smallest value allowed for each count of continuation bytes. C0 80 decodes to 0, below 0x80,
  // and is rejected as overlong.
  static constexpr char32_t MIN_VALUE[4] = {0, 0x80, 0x800, 0x10000};
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    if ((c >> 5) == 6) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text fails here, before any read past it: E2 82 at the
    // end yields two U+FFFD, one for each byte.
    bool ok = i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp < MIN_VALUE[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

FontPtr Font::Default() {
  // Initialised once, so a null result is kept too and the search is not repeated.
  static FontPtr font = [] {
    std::string main = FindFont("Comfortaa:bold", {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                                   "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"});
    std::string fallback = FindFont("DejaVu Sans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (main.empty()) main = fallback;
    if (main.empty()) {
      Log::Error("Font: no font found (install fonts-comfortaa or fonts-dejavu-core)");
      return FontPtr();
    }
    return Load(main, fallback == main ? std::string() : fallback);
  }();
  return font;
}

FontPtr Font::Load(const std::string& path, const std::string& fallbackPath) {
  FontPtr font(new Font());
  font->faces = std::make_unique<Faces>();
  Faces& f = *font->faces;
  if (FT_Init_FreeType(&f.library) != 0) {
    Log::Error("Font: FreeType did not start");
    return nullptr;
  }
  // FreeType reads this property as an FT_Int. It is set on both the outline and the bitmap
  // distance-field renderers before any glyph is rendered.
  FT_Int spread = SPREAD;
  FT_Property_Set(f.library, "sdf", "spread", &spread);
  FT_Property_Set(f.library, "bsdf", "spread", &spread);
  if (FT_New_Face(f.library, path.c_str(), 0, &f.face) != 0) {
    Log::Error("Font: cannot load " + path);
    return nullptr;
  }
  FT_Set_Pixel_Sizes(f.face, 0, PIXEL_SIZE);
  if (!fallbackPath.empty()) {
    if (FT_New_Face(f.library, fallbackPath.c_str(), 0, &f.fallback) == 0)
      FT_Set_Pixel_Sizes(f.fallback, 0, PIXEL_SIZE);
    else f.fallback = nullptr;
  }
  font->path = path;
  // FreeType's scaled metrics are in 1/64 pixel: 2880 / 64 / 48 gives 0.9375 em.
  font->ascender = static_cast<float>(f.face->size->metrics.ascender) / 64.0f / PIXEL_SIZE;
  font->descender = static_cast<float>(f.face->size->metrics.descender) / 64.0f / PIXEL_SIZE;
  // Distance 0 everywhere outside glyphs; drawn white, so the tint decides the colour.
  font->atlas = Texture::CreateAlpha(ATLAS_SIZE, ATLAS_SIZE);
  return font;
}

// Defined here because unique_ptr needs the complete Faces type to delete it.
Font::~Font() = default;

float Font::Spread() const { return static_cast<float>(SPREAD) / PIXEL_SIZE; }

const Glyph& Font::GetGlyph(char32_t cp) {
  auto it = glyphs.find(cp);
  if (it != glyphs.end()) return it->second;
  // The entry stays even if rendering fails, so a failed glyph is not tried again. References to
  // unordered_map elements survive rehashing, so returned glyphs stay valid as more are added.
  Glyph& g = glyphs[cp];
  RenderInto(cp, g);
  return g;
}

bool Font::RenderInto(char32_t cp, Glyph& glyph) {
  FT_Face face = faces->face;
  FT_UInt index = FT_Get_Char_Index(face, cp);
  // Index 0 is the face's missing-glyph box. It stays selected from the main face when the
  // fallback lacks the character too.
  if (index == 0 && faces->fallback) {
    FT_UInt other = FT_Get_Char_Index(faces->fallback, cp);
    if (other != 0) {
      face = faces->fallback;
      index = other;
    }
  }
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  glyph.advance = static_cast<float>(slot->advance.x) / 64.0f / PIXEL_SIZE;
  if (slot->outline.n_points == 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) return true;  // a space
  // The control box also encloses the curves' control points, so it can be a little larger than
  // the visible shape.
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  glyph.ink = {static_cast<float>(box.xMin) / 64.0f / PIXEL_SIZE, static_cast<float>(box.yMin) / 64.0f / PIXEL_SIZE,
               static_cast<float>(box.xMax - box.xMin) / 64.0f / PIXEL_SIZE,
               static_cast<float>(box.yMax - box.yMin) / 64.0f / PIXEL_SIZE};
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return false;
  const FT_Bitmap& bm = slot->bitmap;
  int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w == 0 || h == 0) return true;
  // Glyphs sit on shelves, one pixel apart. At shelfX 1000 a glyph 30 wide needs 1031 > 1024, so a
  // new shelf starts above the tallest glyph of the current one.
  if (shelfX + w + 1 > ATLAS_SIZE) {
    shelfX = 1;
    shelfY += shelfHeight + 1;
    shelfHeight = 0;
  }
  if (shelfY + h + 1 > ATLAS_SIZE) {
    if (!fullLogged) Log::Warning("Font: glyph atlas is full; further glyphs are not drawn");
    fullLogged = true;
    // The glyph keeps its advance and ink but remains empty.
    return false;
  }
  // The atlas stores rows bottom first; FreeType's bitmap is top row first. Only this
  // glyph's rows go to the GPU.
  std::vector<uint8_t> block(static_cast<size_t>(w) * h);
  // Source rows are pitch bytes apart, which may exceed w, while the block is tightly packed. Row
  // 0 lands in row h - 1.
  for (int y = 0; y < h; ++y)
    std::copy_n(bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, w,
                block.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w);
  atlas->SetAlphaBlock(shelfX, shelfY, w, h, block);
  const float inv = 1.0f / ATLAS_SIZE;
  glyph.uv = {shelfX * inv, shelfY * inv, w * inv, h * inv};
  // bitmap_top is the height of the top row above the baseline, so subtracting h gives the bottom
  // edge: (40 - 52) / 48 is -0.25 em.
  glyph.offset = {static_cast<float>(slot->bitmap_left) / PIXEL_SIZE,
                  static_cast<float>(slot->bitmap_top - h) / PIXEL_SIZE};
  glyph.size = {static_cast<float>(w) / PIXEL_SIZE, static_cast<float>(h) / PIXEL_SIZE};
  glyph.empty = false;
  shelfX += w + 1;
  shelfHeight = std::max(shelfHeight, h);
  return true;
}

}  // namespace platform
