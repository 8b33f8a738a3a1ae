// Fluent Emoji Flat: flat-colour icons without outline strokes, so they compile into clean
// regions; the compiler draws the outlines. They make the library's easy tier.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "content/EmojiSubject.h"
#include "content/PackArtwork.h"
#include "platform/io/IO.h"

namespace content {
namespace {

// The suffixes the set gives skin-tone variants of a subject.
const char* const TONES[] = {"-medium-dark", "-medium-light", "-medium", "-dark", "-light"};

// The ending alone is not enough: the name without it must be in the set too. An icon whose own
// name happens to end in "-dark" is therefore kept, while "hand-medium-dark" is a variant if
// "hand" exists. One matching suffix suffices, so the order of the list doesn't matter.
bool IsToneVariant(const std::string& name, const std::set<std::string>& all) {
  for (const char* tone : TONES) {
    const std::string t = tone;
    if (name.size() > t.size() && name.ends_with(t) && all.contains(name.substr(0, name.size() - t.size())))
      return true;
  }
  return false;
}

}  // namespace

// Files that are absent or unreadable cost a message and give an empty list, so the caller can go
// on without this pack.
std::vector<PackArtwork> FluentEmojiArtworks(const std::filesystem::path& root) {
  std::vector<PackArtwork> out;
  const auto icons = platform::ReadFile(root / "icons.json");
  const auto meta = platform::ReadFile(root / "metadata.json");
  if (!icons || !meta) {
    std::cout << "content: " << root.filename().string()
              << " has no icons.json or metadata.json; its artworks are left out\n";
    return out;
  }
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object() test below.
  const auto set = nlohmann::json::parse(*icons, nullptr, false);
  const auto metadata = nlohmann::json::parse(*meta, nullptr, false);
  if (!set.is_object() || !set.contains("icons") || !metadata.is_object() || !metadata.contains("categories")) {
    std::cout << "content: the Fluent Emoji files cannot be read; its artworks are left out\n";
    return out;
  }
  // Selects as well as renames: a category not listed here is left out. The map is sorted by
  // source name, which fixes the order of the result whatever the order in the file.
  const std::map<std::string, std::string> categories = {{"Animals & Nature", "Animals & Nature"},
                                                         {"Food & Drink", "Food & Drink"},
                                                         {"Travel & Places", "Travel & Places"},
                                                         {"Activities", "Activities"},
                                                         {"Objects", "Objects"},
                                                         {"Smileys & Emotion", "Smileys & Emotion"},
                                                         {"People & Body", "People"}};
  // Sizes for icons that don't state their own.
  const int width = set.value("width", 32), height = set.value("height", 32);
  for (const auto& [source, category] : categories) {
    const auto& names = metadata["categories"].value(source, nlohmann::json::array());
    // The set sorts the names, removes repeats and serves the lookups for tone variants. It has to
    // be complete before the loop below starts.
    std::set<std::string> all;
    for (const auto& n : names)
      if (n.is_string()) all.insert(n.get<std::string>());
    for (const std::string& name : all) {
      if (IsToneVariant(name, all)) continue;
      // A name without an icon gives an empty object here and is skipped by the next check.
      const auto& icon = set["icons"].value(name, nlohmann::json::object());
      if (!icon.contains("body") || !icon["body"].is_string()) continue;
      PackArtwork art;
      // Hyphens turn into underscores, so "cat-face" gets the id "fluent_cat_face".
      art.id = "fluent_" + name;
      std::replace(art.id.begin(), art.id.end(), '-', '_');
      art.category = category;
      // The people come as man, woman and person of each subject, some facing both ways.
      if (source == "People & Body") art.subject = PeopleSubject(name);
      // The body holds just the inner markup, so it needs an svg element with a view box around
      // it.
      art.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                std::to_string(icon.value("width", width)) + " " + std::to_string(icon.value("height", height)) +
                "\">" + icon["body"].get<std::string>() + "</svg>";
      // Copied after the replacement above, so both ids agree.
      art.options.id = art.id;
      art.options.lineWidth = 2.0;
      art.options.flattenGradients = true;
      out.push_back(std::move(art));
    }
  }
  return out;
}

}  // namespace content
