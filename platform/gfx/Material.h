#pragma once
// The one shader family: vertex colour × "_Color", optionally × "_MainTex".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/gfx/Texture.h"

namespace platform {

/// Told of every change of the one material it watches (see Material::SetObserver).
class MaterialObserver {
 public:
  virtual void OnMaterialChanged() = 0;

 protected:
  ~MaterialObserver() = default;
};

/// Tint and texture of what a renderer draws. Renderers hold their own copy, so a tint set
/// on one renderer's material changes that renderer only. Property names other than
/// "_Color" and "_MainTex" are ignored (one log line each).
class Material {
 public:
  Material();
  explicit Material(std::string name);
  /// A copy with the same tint and texture and its own identity.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string n) { name = std::move(n); }

  /// "_Color"; white by default.
  const Color& GetColor() const { return color; }
  void SetColor(const Color& c);
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& c);

  /// "_MainTex"; none by default (the texture then reads as white).
  const TexturePtr& MainTexture() const { return mainTexture; }
  void SetMainTexture(TexturePtr texture);
  TexturePtr GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr texture);

  /// Unique across all materials and bumped by every change.
  uint64_t Version() const { return version; }

  /// The one party told of this material's changes (its owner; nullptr for none). Copies
  /// start without one.
  void SetObserver(MaterialObserver* o) { observer = o; }
  /// Counts changes of materials without an observer (shared ones): whoever draws them
  /// must look at every user when it moves.
  static uint64_t UnobservedChanges();

 private:
  void Changed();
  MaterialObserver* observer = nullptr;
  std::string name;
  Color color = Color::White();
  TexturePtr mainTexture;
  static uint64_t NextVersion();
  uint64_t version = NextVersion();
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
