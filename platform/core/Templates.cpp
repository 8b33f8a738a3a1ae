/*
 * Builds object trees on demand and copies them. Register stores a factory, Load runs it once and
 * remembers the tree through a weak handle, and Instantiate copies what Load returns. Registry and
 * keeper are engine state, so both belong to the running engine.
 */
#include "platform/core/Templates.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
struct Entry {
  TemplateFactory factory;
  Ref<GameObject> built;
  int buildCount = 0;
};
struct TemplateState {
  std::map<std::string, Entry> registry;
  // Templates hang under one hidden, inactive keeper so that their hooks never run.
  Ref<GameObject> keeper;
};
std::map<std::string, Entry>& Registry() { return EngineState<TemplateState>().registry; }
GameObject* Keeper() {
  Ref<GameObject>& keeper = EngineState<TemplateState>().keeper;
  // Made on first use, and made again if the keeper was destroyed.
  if (!keeper) {
    GameObject* k = GameObject::CreateHidden("Templates");
    k->SetActive(false);
    keeper = k;
  }
  return keeper.Get();
}
std::string LastPart(const std::string& path) {
  // "PopUp/CanvasPopup" gives "CanvasPopup"; "checkmark" has no slash and is returned whole.
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void Templates::Register(const std::string& path, TemplateFactory factory) {
  Entry& e = Registry()[path];
  e.factory = std::move(factory);
  // Forgetting the built tree makes the next Load use the new factory. The count is kept, so it
  // adds up over replacements.
  e.built.Reset();
}

bool Templates::Exists(const std::string& path) { return Registry().count(path) > 0; }

GameObject* Templates::Load(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end() || !it->second.factory) {
    Log::Warning("no template at resource path \"" + path + "\"");
    return nullptr;
  }
  Entry& e = it->second;
  // The handle is also empty when the built tree was destroyed, in which case it is built anew.
  if (!e.built) {
    GameObject* root = GameObject::Create(LastPart(path), Keeper());
    e.factory(*root);
    e.built = root;
    e.buildCount++;
  }
  return e.built.Get();
}

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent) {
  GameObject* tmpl = Load(path);
  return tmpl ? GameObject::Instantiate(tmpl, parent) : nullptr;
}

int Templates::BuildCount(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? 0 : it->second.buildCount;
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  // The map keeps its keys sorted, so the paths come out in that order.
  for (const auto& [path, e] : Registry()) out.push_back(path);
  return out;
}

}  // namespace platform
