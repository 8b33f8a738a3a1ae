#include "library/ThumbnailRenderer.h"

#include <algorithm>
#include <chrono>

#include "core/Utils.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/core/BackgroundWork.h"
#include "platform/gfx/PixelReadback.h"
#include "platform/io/IO.h"

using namespace platform;

namespace {

Vec3 Centre(const Rect& viewBox) {
  return {(viewBox.x + viewBox.width / 2) / SVG_UNITS_PER_WORLD_UNIT,
          (viewBox.y + viewBox.height / 2) / SVG_UNITS_PER_WORLD_UNIT, 0};
}

GameObject* Child(const char* name, GameObject* parent, Vec3 localPosition) {
  GameObject* go = GameObject::Create(name, parent);
  go->layer = ThumbnailRenderer::THUMBNAIL_LAYER;
  go->GetTransform().SetLocalPosition(localPosition);
  return go;
}

}  // namespace

void ThumbnailRenderer::CreateImage(HDWallpaper* wallpaper, const std::string& svgText, eState mode) {
  if (!wallpaper) return;
  if (!loader) {
    Log::Warning("ThumbnailRenderer: no loader to deliver " + wallpaper->filename() + " to; nothing rendered");
    return;
  }
  if (!GfxDevice::Current()) {
    // Nothing can be drawn; the request is still answered with what the record has.
    Log::Warning("ThumbnailRenderer: no graphics device; " + wallpaper->filename() + " keeps its picture");
    DeliverUnchanged(*wallpaper);
    return;
  }
  const bool waiting = std::any_of(pending.begin(), pending.end(),
                                   [&](const Job& job) { return job.wallpaper == wallpaper && job.mode == mode; });
  if (waiting) return;
  pending.push_back({wallpaper, svgText, mode});
  if (!running) StartRoutine(RenderAll());
}

Routine ThumbnailRenderer::RenderAll() {
  running = true;
  while (!pending.empty()) {
    Job job = std::move(pending.front());
    pending.pop_front();
    const std::string& id = job.wallpaper->filename();
    const bool freestyle = job.mode == eState::Freestyle;
    const std::string progressFile = id + (freestyle ? "_freestyle.kov" : ".kov");
    PlayerArtworkData progress;
    if (SVG::Utils::FileExist(progressFile)) progress = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(progressFile);
    std::string specialPath;
    if (const auto path = DataFolder::FilePath(id)) specialPath = path->string();

    // The text goes to the planning thread (megabytes for a large artwork: not copied).
    planning = std::async(std::launch::async, [text = std::move(job.svgText), id, mode = job.mode,
                                               progress = std::move(progress), specialPath]() mutable {
      return CutThumbnailMeshes(PlanThumbnail(std::move(text), id, mode, progress, specialPath));
    });
    // In lockstep runs the result is taken in this frame, so scripted runs repeat exactly.
    if (BackgroundWork::Lockstep()) planning.wait();
    co_await WaitUntil{[this] { return planning.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    ThumbnailMeshes meshes = planning.get();
    ThumbnailPlan& plan = meshes.plan;
    if (!plan.error.empty()) Log::Warning("Thumbnail of " + id + ": " + plan.error);

    const std::vector<GameObject*> frames = BuildStage(meshes);
    Camera* camera = CameraFor(plan.viewBox);
    camera->GetGameObject().SetActive(true);
    // One group of pieces a frame, each drawn over the ones before.
    for (size_t f = 0; f < frames.size(); ++f) {
      if (Camera* drawing = gradientCamera.Get())
        drawing->clearFlags = f == 0 ? CameraClear::SolidColor : CameraClear::Nothing;
      if (f > 0) frames[f - 1]->SetActive(false);
      frames[f]->SetActive(true);
      co_await EndOfFrame{};
    }

    // The camera has drawn the stage: its pixels come back, and are encoded and written off
    // the main thread. The fence is asked at once after the flush: when the drawing is done
    // by then, the picture shows in this frame instead of the next. In lockstep runs the
    // pixels are always taken in this frame (waiting for them), so scripted runs repeat exactly.
    auto readback = std::make_unique<PixelReadback>(*renderTexture);
    PixelReadback* reading = readback.get();
    if (Camera* drawn = gradientCamera.Get()) drawn->GetGameObject().SetActive(false);
    if (GameObject* built = stage.Get()) Object::Destroy(built);
    if (!BackgroundWork::Lockstep() && !reading->Ready()) co_await WaitUntil{[reading] { return reading->Ready(); }};
    std::vector<Color32> pixels = readback->Take();
    const int width = readback->Width(), height = readback->Height();
    readback.reset();
    if (pixels.empty()) {
      Log::Warning("Thumbnail of " + id + ": nothing was read back; the record keeps its picture");
      DeliverUnchanged(*job.wallpaper);
      continue;
    }
    // Shown at once; the file follows from a worker thread.
    for (Color32& p : pixels) p.a = 255;  // the file has no alpha; the picture is opaque like it
    auto texture = std::make_shared<Texture>(width, height);
    texture->SetPixels(pixels);
    texture->SetOpaque(true);
    texture->Apply();
    Deliver(job, texture);
    // The writer also frees the artwork's reading, after the picture is shown.
    saving = std::async(std::launch::async,
                        [pixels = std::move(pixels), width, height, leftovers = std::move(plan.leftovers),
                         path = DataFolder::FilePath(id + (freestyle ? "_freestyle.png" : ".png"))]() mutable {
                          const bool written = WritePng(std::move(pixels), width, height, path);
                          leftovers.reset();
                          return written;
                        });
    if (BackgroundWork::Lockstep()) saving.wait();
    co_await WaitUntil{[this] { return saving.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    // Only the basic file is read back, so only a basic picture may be dropped from memory.
    if (ThumbnailLoader* target = loader.Get(); target && saving.get() && !freestyle)
      target->cache.Touch(job.wallpaper, true);
  }
  running = false;
}

std::vector<GameObject*> ThumbnailRenderer::BuildStage(const ThumbnailMeshes& meshes) {
  const ThumbnailPlan& plan = meshes.plan;
  if (!svgMat) svgMat = std::make_shared<Material>("svgMat");
  if (!svgGradientMaterial) svgGradientMaterial = std::make_shared<Material>("svgGradientMaterial");
  GameObject* built = GameObject::Create("thumbnail stage", &GetGameObject());
  built->layer = THUMBNAIL_LAYER;
  built->GetTransform().SetPosition(STAGE_POSITION);
  stage = built;
  // The view box's centre on the stage, y up as on screen.
  const Vec3 centre = Centre(plan.viewBox);
  GameObject* art = Child("art", built, {-centre.x, centre.y, 0});
  art->GetTransform().SetLocalScale({1, -1, 1});
  std::vector<GameObject*> frames;
  for (size_t f = 0; f < meshes.frames.size(); ++f) {
    GameObject* group = Child("frame", art, {0, 0, 0});
    group->SetActive(false);
    frames.push_back(group);
  }
  if (!plan.specialImage.Empty()) {
    // Behind the regions; it shows where the coloured regions were left out.
    const Image& image = plan.specialImage;
    const float pixelsPerUnit = static_cast<float>(image.width) / (plan.viewBox.width / SVG_UNITS_PER_WORLD_UNIT);
    auto sprite = Sprite::Create(SVGUtils::TextureFromImage(image),
                                 Rect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)},
                                 {0.5f, 0.5f}, pixelsPerUnit);
    GameObject* picture = Child("special image", frames.front(), {centre.x, centre.y, 1});
    picture->GetTransform().SetLocalScale({1, -1, 1});
    picture->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  }
  // A region's gradient material is made once, for all of its parts.
  std::vector<MaterialPtr> materials(plan.regions.size());
  auto materialOf = [&](int region) {
    if (region < 0 || plan.regions[static_cast<size_t>(region)].gradient.Empty()) return svgMat;
    MaterialPtr& material = materials[static_cast<size_t>(region)];
    if (!material) {
      material = std::make_shared<Material>(*svgGradientMaterial);
      material->SetMainTexture(TextureFrom(plan.regions[static_cast<size_t>(region)].gradient));
    }
    return material;
  };
  for (size_t f = 0; f < meshes.frames.size(); ++f)
    for (const ThumbnailMeshes::Part& part : meshes.frames[f]) {
      // Line art nearer the camera than the regions, so drawn over them.
      GameObject* go = Child(part.region < 0 ? "lines" : "regions", frames[f], {0, 0, part.region < 0 ? -0.5f : 0});
      auto* renderer = go->AddComponent<MeshRenderer>();
      renderer->SetSharedMaterial(materialOf(part.region));
      renderer->SetMesh(part.mesh);
    }
  return frames;
}

Camera* ThumbnailRenderer::CameraFor(const Rect& viewBox) {
  if (!renderTexture)
    renderTexture = std::make_shared<RenderTarget>(ThumbnailLoader::textureSize, ThumbnailLoader::textureSize, 4);
  Camera* camera = gradientCamera.Get();
  if (!camera) {
    GameObject* go = GameObject::Create("gradientCamera", &GetGameObject());
    go->GetTransform().SetPosition(STAGE_POSITION + Vec3(0, 0, -10));
    camera = go->AddComponent<Camera>();
    camera->SetTargetTexture(renderTexture);
    camera->cullingMask = 1u << THUMBNAIL_LAYER;
    camera->backgroundColor = Color::White();
    camera->depth = -100;
    gradientCamera = camera;
  }
  camera->SetOrthographicSize(std::max(viewBox.width, viewBox.height) / (2 * SVG_UNITS_PER_WORLD_UNIT));
  return camera;
}

bool ThumbnailRenderer::WritePng(std::vector<Color32> pixels, int width, int height,
                                 std::optional<std::filesystem::path> path) {
  Texture picture(width, height);
  picture.SetPixels(pixels);
  const std::vector<uint8_t> bytes = picture.EncodeToPNG(false);
  return path && !bytes.empty() &&
         AtomicFile::Write(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ThumbnailRenderer::Deliver(const Job& job, const TexturePtr& texture) {
  job.wallpaper->wallpaper_image = texture;
  if (ThumbnailLoader* target = loader.Get()) {
    // Kept in memory until its file is written.
    target->cache.Touch(job.wallpaper, false);
    target->OnImageLoad(job.wallpaper->filename(), texture);
  }
}

void ThumbnailRenderer::DeliverUnchanged(HDWallpaper& wallpaper) {
  if (ThumbnailLoader* target = loader.Get())
    target->OnImageLoad(wallpaper.filename(),
                        wallpaper.wallpaper_image ? wallpaper.wallpaper_image : target->previewOf(wallpaper));
}

void ThumbnailRenderer::OnDestroy() {
  if (planning.valid()) planning.wait();
  if (saving.valid()) saving.wait();
}
