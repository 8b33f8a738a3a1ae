/*
 * Keeps a tint and a texture, and stamps each real change with a fresh version. The setters end in
 * Changed(), which takes the next number from a process-wide counter and then either tells the
 * observer or, without one, adds to a shared count that can be polled. The overloads taking a
 * property name check the name first, then forward to the plain setters or read the field.
 */
#include "platform/gfx/Material.h"

#include <atomic>

#include "platform/core/Log.h"

namespace platform {

namespace {
// Versions are unique across materials, so a version alone tells one state of one material.
std::atomic<uint64_t> lastVersion{0};
std::atomic<uint64_t> unobservedChanges{0};
}  // namespace

uint64_t Material::NextVersion() { return ++lastVersion; }
uint64_t Material::UnobservedChanges() { return unobservedChanges; }

void Material::Changed() {
  // The version moves before the callback, so an observer that reads Version() sees the new state.
  version = NextVersion();
  if (observer) observer->OnMaterialChanged();
  else ++unobservedChanges;
}

namespace {
bool IsColorName(std::string_view p) { return p == "_Color"; }
bool IsTextureName(std::string_view p) { return p == "_MainTex"; }
void Unknown(std::string_view p) { Log::Warning("Material: unknown property " + std::string(p)); }
}  // namespace

Material::Material(const Material& other) : name(other.name), color(other.color), mainTexture(other.mainTexture) {}
Material::Material() = default;
Material::Material(std::string n) : name(std::move(n)) {}

void Material::SetColor(const Color& c) {
  // An equal colour keeps the version, so neither the observer nor the shared count hears of it.
  if (c == color) return;
  color = c;
  Changed();
}

Color Material::GetColor(std::string_view property) const {
  if (!IsColorName(property)) {
    Unknown(property);
    return Color::White();
  }
  return color;
}

void Material::SetColor(std::string_view property, const Color& c) {
  if (!IsColorName(property)) return Unknown(property);
  SetColor(c);
}

void Material::SetMainTexture(TexturePtr texture) {
  if (texture == mainTexture) return;
  mainTexture = std::move(texture);
  Changed();
}

TexturePtr Material::GetTexture(std::string_view property) const {
  if (!IsTextureName(property)) {
    Unknown(property);
    return nullptr;
  }
  return mainTexture;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
  if (!IsTextureName(property)) return Unknown(property);
  SetMainTexture(std::move(texture));
}

}  // namespace platform
