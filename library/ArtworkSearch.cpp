/*
 * Derives searchable text from artworks and picks those that fit what was typed. Filter takes a
 * title from each artwork's id and a category from its folder, then passes both to Matches, which
 * folds query and text alike and compares them word by word. The functions share no state, so the
 * query is folded and split again for each artwork.
 */
#include "library/ArtworkSearch.h"

#include <cctype>

#include "core/HDWallpaper.h"
#include "library/FileArtworkId.h"
#include "library/OwnPictures.h"

namespace artwork_search {

namespace {

// Base letters of U+00C0..U+017F (Latin-1 Supplement and Latin Extended-A), lower case; a
// space where the code point has no plain base. Two-letter bases (æ, œ, ß, ĳ) are in FoldTwo.
constexpr std::string_view LATIN_BASE =
    "aaaaaa ceeeeiiii"   // C0
    "dnooooo ouuuuy  "   // D0
    "aaaaaa ceeeeiiii"   // E0
    "dnooooo ouuuuy y"   // F0
    "aaaaaaccccccccdd"   // 100
    "ddeeeeeeeeeegggg"   // 110
    "gggghhhhiiiiiiii"   // 120
    "ii  jjkkklllllll"   // 130
    "lllnnnnnn nnoooo"   // 140
    "oo  rrrrrrssssss"   // 150
    "ssttttttuuuuuuuu"   // 160
    "uuuuwwyyyzzzzzzs";  // 170

// Upper and lower case share a result, as the output is lower case anyway. A null result leaves
// the letter to the one-letter table.
const char* FoldTwo(unsigned code) {
  switch (code) {
    case 0xC6:
    case 0xE6:
      return "ae";
    case 0x152:
    case 0x153:
      return "oe";
    case 0xDF:
      return "ss";
    case 0x132:
    case 0x133:
      return "ij";
    default:
      return nullptr;
  }
}

// Splits at ASCII characters that are neither letters nor digits, so "food & drink" gives "food"
// and "drink". Bytes from 0x80 up count as letters, which keeps UTF-8 sequences whole.
std::vector<std::string> Words(std::string_view folded) {
  std::vector<std::string> words;
  std::string word;
  for (char c : folded) {
    if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      // A moved-from string has unspecified contents, so it is emptied before the next word.
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

std::string Fold(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(std::tolower(c));
      continue;
    }
    // A two-byte sequence for U+0080..U+07FF.
    if ((c & 0xE0) == 0xC0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
      // For "é", bytes C3 A9, this is (3 << 6) | 0x29 = 0xE9, whose table entry is "e".
      const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      if (const char* two = FoldTwo(code)) {
        out += two;
        ++i;
        continue;
      }
      if (code >= 0xC0 && code < 0xC0 + LATIN_BASE.size() && LATIN_BASE[code - 0xC0] != ' ') {
        out += LATIN_BASE[code - 0xC0];
        ++i;
        continue;
      }
    }
    // Whatever has no base letter is copied byte by byte, so longer sequences come through
    // unchanged.
    out += static_cast<char>(c);
  }
  return out;
}

std::string TitleFromId(std::string_view id) {
  // An artwork from a file carries its file's stem, then the mark and a hash of its contents.
  if (const size_t mark = id.find(FILE_ID_MARK); mark != std::string_view::npos && mark > 0) id = id.substr(0, mark);
  // At most one prefix is dropped, and an id that is nothing but a prefix keeps it.
  for (std::string_view prefix : {"noto_", "openmoji_"})
    if (id.substr(0, prefix.size()) == prefix && id.size() > prefix.size()) {
      id.remove_prefix(prefix.size());
      break;
    }
  std::string title;
  size_t at = 0;
  while (at <= id.size()) {
    size_t end = id.find_first_of("_-", at);
    if (end == std::string_view::npos) end = id.size();
    std::string_view word = id.substr(at, end - at);
    if (!word.empty()) {
      const bool digits = word.find_first_not_of("0123456789") == std::string_view::npos;
      // Only words made wholly of digits lose zeros: "03" becomes "3", "000" keeps one "0" and
      // "a03" stays.
      if (digits)
        while (word.size() > 1 && word[0] == '0') word.remove_prefix(1);
      if (!title.empty()) title += ' ';
      title += word;
    }
    at = end + 1;
  }
  if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  return title;
}

std::string CategoryOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  std::string_view folder = path.substr(0, slash);
  // With a single slash, the part before it is already the category: "Food/x.svg" gives "Food".
  const size_t before = folder.rfind('/');
  if (before != std::string_view::npos) folder.remove_prefix(before + 1);
  return std::string(folder);
}

bool Matches(std::string_view query, std::string_view title, std::string_view category) {
  const std::vector<std::string> wanted = Words(Fold(query));
  // Also taken when the query holds only punctuation, such as "&", since that yields no words.
  if (wanted.empty()) return true;
  // Title and category words are pooled, so one query may take a word from each.
  std::vector<std::string> words = Words(Fold(title));
  for (std::string& w : Words(Fold(category))) words.push_back(std::move(w));
  // Each typed word starts some word of the title or category, so "bea" finds "Teddy bear"
  // while the letters typed so far never match inside unrelated words.
  for (const std::string& w : wanted) {
    bool found = false;
    for (const std::string& word : words)
      if (word.compare(0, w.size(), w) == 0) {
        found = true;
        break;
      }
    if (!found) return false;
  }
  return true;
}

std::string TitleOf(const HDWallpaper& artwork) { return TitleFromId(artwork.id); }

std::vector<HDWallpaper*> Filter(const std::vector<HDWallpaper*>& all, std::string_view query) {
  std::vector<HDWallpaper*> shown;
  shown.reserve(all.size());
  // Null entries are dropped. A picture of the player's own is searched under the fixed category
  // name instead of a resource folder.
  for (HDWallpaper* artwork : all)
    if (artwork && Matches(query, TitleOf(*artwork),
                           artwork->ownPicture ? OwnPictures::CATEGORY : CategoryOf(artwork->svgResource)))
      shown.push_back(artwork);
  return shown;
}

}  // namespace artwork_search
