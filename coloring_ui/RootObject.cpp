/*
 * Turns the text of a palettes file into palettes, skipping unusable entries and colours so that
 * one bad item does not cost the rest.
 */
#include "coloring_ui/RootObject.h"

#include <nlohmann/json.hpp>

#include "platform/core/Core.h"

std::optional<RootObject> RootObject::Parse(std::string_view text) {
  // Exceptions are off, so malformed text yields a discarded value that must be tested before the
  // lookups.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("palettes") || !json["palettes"].is_array()) {
    platform::Log::Warning("FreestyleColors: the palettes file is not an object with a \"palettes\" array");
    return std::nullopt;
  }
  RootObject root;
  for (const nlohmann::json& entry : json["palettes"]) {
    if (!entry.is_object()) continue;
    Palette palette;
    if (auto t = entry.find("title"); t != entry.end() && t->is_string()) palette.title = t->get<std::string>();
    if (auto c = entry.find("colors"); c != entry.end() && c->is_array())
      for (const nlohmann::json& color : *c)
        if (color.is_string()) palette.colors.push_back(color.get<std::string>());
    // Kept even without a usable title or colours, so a palette's colour list can be empty.
    root.palettes.push_back(std::move(palette));
  }
  return root;
}
