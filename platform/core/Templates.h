#pragma once
// Templates: object trees registered under resource paths ("Prefabs/UI/Screens/GalleryScreen",
// "PopUp/CanvasPopup", "checkmark"), built once on first use and copied on instantiation.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

/// Builds the template's object tree under `root` (an inactive object named after the
/// last part of the path). Components must be copyable (see Component).
using TemplateFactory = std::function<void(GameObject& root)>;

class Templates {
 public:
  /// Registers or replaces the factory of `path` in the running engine (registrations and
  /// built templates end with it, as scene builders do).
  static void Register(const std::string& path, TemplateFactory factory);
  static bool Exists(const std::string& path);
  /// The template object of `path`, built on first use and kept hidden and inactive for
  /// the rest of the run; nullptr (and one log line) when no factory is registered.
  static GameObject* Load(const std::string& path);
  /// A copy of the template under `parent`, keeping its local layout, active as the
  /// template's root was built (the hidden keeper's inactivity is not copied). nullptr
  /// when the path is unknown.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  /// How often the template of `path` was built (tests: "loaded once").
  static int BuildCount(const std::string& path);
  static std::vector<std::string> Paths();
};

}  // namespace platform
