// huefill-tool artwork inspect: runs the colouring scene's import headless and prints what
// it built as JSON, so that artwork authors (and tests) can check an artwork.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "coloring_ui/ColoringSceneBuilder.h"
#include "core/HDWallpaper.h"
#include "core/SVGUtils.h"
#include "engine/ColoringCamera.h"
#include "engine/ColoringStandIn.h"
#include "engine/NumbersManager.h"
#include "engine/SVGManager.h"
#include "engine/SVGShape.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"
#include "tools/ToolCommand.h"

namespace {
using Json = nlohmann::ordered_json;
using namespace platform;

constexpr const char* USAGE = "artwork inspect FILE [--mode basic|freestyle] [--progress FILE.kov] [--id ID]";

int Usage() {
  std::fprintf(stderr, "usage: huefill-tool %s\n", USAGE);
  return 2;
}

// Notices the end of the import, which is when the loading cover would go.
class ImportWatch : public Component, public ColoringScreenPort {
 public:
  // Polled by the frame loop in Inspect, which stops stepping once it is set.
  bool done = false;
  void RemoveOverlay() override { done = true; }
};

Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json Vec(Vec2 v) { return Json::array({v.x, v.y}); }

// Reads the finished scene without changing it. The lists in the manager are matched by index, so
// a missing entry must be skipped and not closed up.
Json Report(SVGManager& manager, eState mode) {
  // An ordered_json keeps keys in the order they are added, so the order of the statements below
  // is the order of the output.
  Json json;
  json["id"] = manager.svgFileName;
  json["mode"] = mode == eState::Basic ? "basic" : "freestyle";
  const Rect& vb = manager.viewBox;
  json["viewBox"] = Json::array({vb.x, vb.y, vb.width, vb.height});
  const ColoringCamera* cam = manager.cam.Get();
  json["maxZoom"] = cam ? cam->maxZoom : 0.0f;
  json["minZoom"] = cam ? cam->minZoom : 0.0f;
  json["CameraMaxZoom"] = manager.CameraMaxZoom;
  Json palette = Json::array();
  for (const Color& c : manager.colorsList) palette.push_back(SVGUtils::ColorToHex(Color32(c)));
  json["palette"] = palette;

  Json regions = Json::array();
  for (size_t i = 0; i < manager.shapes.size(); ++i) {
    const SVGShape* shape = manager.shapes[i].Get();
    if (!shape) continue;
    Json r;
    r["shapeID"] = shape->shapeID;
    r["name"] = shape->GetGameObject().Name();
    r["baseColorID"] = shape->baseColorID;
    r["flat"] = shape->Flat();
    r["collider"] = shape->HasCollider();
    // Basic mode has a record for a shape at the same index; past the end of the records the
    // values are worked out from the shape itself.
    if (i < manager.scObjects.size()) {
      const ShapeColorObject& record = manager.scObjects[i];
      r["done"] = record.done;
      r["width"] = record.width;
      r["center"] = Vec(record.center);
    } else {
      // Freestyle keeps no records: a region counts as done when it was built in a saved colour.
      r["done"] = shape->startColor.a > 0;
      const MeshRenderer* renderer = shape->myMeshRenderer.Get();
      // A shape without a renderer or mesh reports default bounds. Width is the mesh's own extent,
      // while the center is taken through the shape's transform.
      const Bounds b = renderer && renderer->GetMesh() ? renderer->GetMesh()->GetBounds() : Bounds{};
      r["width"] = b.Size().x;
      r["center"] = Vec(shape->GetTransform().TransformPoint(b.Center()));
    }
    r["hidden"] = !shape->GetGameObject().ActiveSelf();
    regions.push_back(r);
  }
  json["regions"] = regions;

  Json labels = Json::array();
  NumbersManager* numbers = NumbersManager::StoredInstance();
  for (size_t i = 0; i < manager.numbers.size(); ++i) {
    const SVGNumber& n = manager.numbers[i];
    Json l;
    l["shapeID"] = n.shapeNameCount;
    l["colorID"] = n.baseColorID;
    l["center"] = Vec(n.coords);
    l["size"] = Vec(n.size);
    // The label objects run parallel to manager.numbers, but the list may be shorter and the
    // NumbersManager itself may be absent, so both are tested before indexing.
    const NumberReference* reference = numbers && i < numbers->numbersGO.size() ? numbers->numbersGO[i].Get() : nullptr;
    // An object whose destruction has been requested can still be reached here, yet it already
    // counts as removed.
    const bool present = reference && !reference->GetGameObject().IsDestroyRequested();
    const TextLabel* text = present ? reference->GetComponent<TextLabel>() : nullptr;
    // Without a label object the text is rebuilt from the colour, whose ids start at 0 while the
    // printed numbers start at 1. The name is rebuilt likewise: shape 4 in colour 0 gives n_4_c0.
    l["text"] = text ? text->Text() : std::to_string(n.baseColorID + 1);
    l["name"] = present ? reference->GetGameObject().Name()
                        : "n_" + std::to_string(n.shapeNameCount) + "_c" + std::to_string(n.baseColorID);
    l["shown"] = present && reference->GetGameObject().ActiveSelf();
    l["removed"] = !present;
    labels.push_back(l);
  }
  json["labels"] = labels;

  int lines = 0;
  // Counts direct children only; each comparison adds 0 or 1.
  if (const GameObject* container = manager.shapesContainer.Get())
    for (size_t i = 0; i < container->ChildCount(); ++i) lines += container->Child(i)->Name() == "line";
  json["lineShapes"] = lines;
  return json;
}

// Returns 0 after printing the report, 2 for bad arguments or input, and 1 when the working files
// or the import fail.
int Inspect(const std::vector<std::string>& args) {
  std::string file, progress, id;
  eState mode = eState::Basic;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--mode" && hasValue) {
      const std::string& m = args[++i];
      if (m == "basic") mode = eState::Basic;
      else if (m == "freestyle") mode = eState::Freestyle;
      else return Usage();
    } else if (a == "--progress" && hasValue) {
      progress = args[++i];
    } else if (a == "--id" && hasValue) {
      id = args[++i];
    } else if (!a.empty() && a[0] != '-' && file.empty()) {
      file = a;
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();
  const std::optional<std::string> text = ReadFile(file);
  if (!text) {
    std::fprintf(stderr, "huefill-tool: cannot read %s\n", file.c_str());
    return 2;
  }
  if (id.empty()) id = std::filesystem::path(file).stem().string();
  // The id becomes a file name in the working folder below, so one with a path in it could lead
  // outside that folder.
  if (!DataFolder::IsSafeFileName(id)) {
    std::fprintf(stderr, "huefill-tool: the artwork id %s is not a plain file name\n", id.c_str());
    return 2;
  }

  // A private data folder of our own, holding only the given progress (and, for a special
  // artwork, the artwork text beside it, as the game expects).
  std::error_code ec;
  // The random number keeps runs at the same time from sharing, and deleting, one another's
  // folder.
  const auto folder = std::filesystem::temp_directory_path(ec) /
                      ("huefill-inspect-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "huefill-tool: cannot make a working folder: %s\n", ec.message().c_str());
    return 1;
  }
  // Runs on every return from here on. It is declared before the engine and so destroyed after it,
  // which means the folder outlasts the scene. Errors go into a local code because a destructor
  // must not throw.
  struct Cleanup {
    std::filesystem::path path;
    ~Cleanup() {
      std::error_code e;
      std::filesystem::remove_all(path, e);
      DataFolder::SetOverride({});
    }
  } cleanup{folder};
  DataFolder::SetOverride(folder);
  if (!progress.empty()) {
    // The mode picks the name: id cat gives cat.kov in basic mode and cat_freestyle.kov in
    // freestyle.
    const auto target = folder / (id + (mode == eState::Freestyle ? "_freestyle.kov" : ".kov"));
    if (!std::filesystem::copy_file(progress, target, ec)) {
      std::fprintf(stderr, "huefill-tool: cannot read %s\n", progress.c_str());
      return 2;
    }
  }
  if (!platform::AtomicFile::Write(folder / id, *text)) return 1;

  // The host keeps a plain pointer to this object, so it is declared ahead of the engine to
  // outlive the scene.
  HDWallpaper artwork;
  artwork.id = id;
  artwork.svgData = *text;
  Engine engine;
  auto* watch = GameObject::CreateHidden("ImportWatch")->AddComponent<ImportWatch>();
  auto host = std::make_shared<ColoringStandIn>();
  host->artwork = &artwork;
  host->mode = mode;
  host->screen = watch;
  // The host must be complete and the scene registered before LoadScene asks for it by name.
  RegisterColoringScene(host);
  SceneManager::LoadScene("Coloring");
  // Gives the import at most 60 frames, two seconds of scene time, so an artwork that never
  // finishes ends in an error and not in a hang.
  for (int frame = 0; frame < 60 && !watch->done; ++frame) engine.Step(1.0f / 30.0f);
  SVGManager* manager = SVGManager::StoredInstance();
  // The end of the cover alone is not enough: the manager must also exist and have read the scene.
  const bool ok = watch->done && manager && manager->sceneRead;
  Json json;
  if (manager) json = Report(*manager, mode);
  if (!ok) {
    std::fprintf(stderr, "huefill-tool: %s could not be imported\n", file.c_str());
    return 1;
  }
  // Reached only on success, so standard output holds either one whole JSON document or nothing;
  // messages go to standard error.
  std::printf("%s\n", json.dump(2).c_str());
  return 0;
}

tools::ToolCommandRegistration reg("artwork inspect", USAGE, Inspect);

}  // namespace
