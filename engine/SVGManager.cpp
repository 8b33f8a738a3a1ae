#include "engine/SVGManager.h"

#include <cassert>
#include <cctype>
#include <chrono>
#include <future>

#include "artwork/ArtworkFormat.h"
#include "core/ColorContrast.h"
#include "core/HDWallpaper.h"
#include "core/SVGUtils.h"
#include "core/Utils.h"
#include "engine/ArtworkLoadJob.h"
#include "engine/ColoringCamera.h"
#include "engine/FrameBudget.h"
#include "engine/NumbersManager.h"
#include "engine/SVGShape.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/core/FreeMemory.h"
#include "platform/gfx/Gfx.h"
#include "platform/gfx/Graphics.h"
#include "platform/io/IO.h"
#include "platform/vector/Vector.h"

using namespace platform;

void SVGManager::Awake() {
  Time::SetTargetFrameRate(30);
  OnShapesLoaded.Add([this] { UpdateColoringScreen(); });
  OnShapesLoaded.Add([] { NumbersManager::Instance()->Initialize(); });
  OnShapesLoaded.Add([this] {
    if (ColoringCamera* c = cam.Get()) c->UpdateBounds();
  });
  OnTapContextUsed.Add([this](const std::string& text) { ShowTapContext(text); });
  // Behind a fade the import starts when the scene shows, so its first frames are seen.
  if (Host().SceneFades()) {
    Ref<SVGManager> self(this);
    Host().AddFadeInDone([self] {
      if (self) self->StartSVGLoad();
    });
  } else {
    StartSVGLoad();
  }
}

// Closing the game keeps what leaving the artwork would keep.
void SVGManager::OnApplicationQuit() { SaveOnLeaving(); }

void SVGManager::OnDestroy() {
  if (canvasHidden) Graphics::OnPrepareScreen().Remove(hideToken);
  LayerTiles::ForgetWarmUp();
}

void SVGManager::Start() {
  MainCamera = Camera::Main();
  CameraMaxZoom = cam ? cam->maxZoom / 1.6f : 0.0f;
  if (Host().InterstitialAdCounter() % 2 == 0) Host().ShowInterstitial();
}

void SVGManager::ReadyOpeningAhead(int viewerWidth) {
  LayerTiles::CompileAhead(viewerWidth);
  NumbersManager::ReadyDigits();
}

void SVGManager::StartSVGLoad() {
  HDWallpaper* artwork = Host().CurrentArtwork();
  if (!artwork) {
    Log::Warning("SVGManager: no current artwork to colour");
    return;
  }
  svgFileName = artwork->id;
  isSpecial = false;
  saveLoaded = false;
  StartRoutine(CreateScene(artwork->svgData));
  GameObject* container = GameObject::Create("shapesContainer", &GetGameObject());
  // The view box's top-left corner at the top left of the artwork square centred on the origin.
  const float half = artwork::VIEW_BOX_SIZE / 2 / pixelsPerUnit;
  container->GetTransform().SetLocalPosition({-half, half, 0});
  container->GetTransform().SetLocalScale({1, -1, 1});
  shapesContainer = container;
}

Routine SVGManager::CreateScene(std::string svgData) {
  co_await EndOfFrame{};

  // The loading cover hides the canvas: no frame draws it while it is built.
  ShowCanvas(false);
  const bool basic = Mode() == eState::Basic;
  const bool wait = BackgroundWork::Lockstep();
  ArtworkLoadJob job(std::move(svgData), svgFileName, basic ? artwork::ReadMode::Basic : artwork::ReadMode::Freestyle,
                     SVGUtils::GetHighTesselationOptions());
  // Frames that wait for the worker ready the labels' digits and the canvas tiles' drawing,
  // a step each, while the worker is still at it (cheap when the splash screen did them);
  // such a frame builds nothing after its step, even if the worker is done by then.
  int warmUp = 0;
  bool digitsReady = false;
  auto warm = [&](bool ready) {
    const Camera* camera = cam && cam->cam ? cam->cam.Get() : nullptr;
    if (ready || warmUp < 0 || !camera) return false;
    if (!digitsReady) {
      digitsReady = true;
      NumbersManager* numbersManager = NumbersManager::Instance();
      if (numbersManager && numbersManager->ReadyLabelDigits()) return true;
    }
    const bool stepped = LayerTiles::WarmUp(warmUp, camera->PixelWidth(), LayerTiles::TILE_PIXELS);
    warmUp = stepped ? warmUp + 1 : -1;
    return stepped;
  };
  for (bool warmed = false; !wait && (warmed || !job.LinesReady());) {
    co_await NextFrame{};
    warmed = warm(job.LinesReady());
  }
  LoadedLines lines = job.TakeLines();
  viewBox = lines.viewBox;
  size_t lineVertices = 0;
  for (const VectorMesh& mesh : lines.meshes) lineVertices += mesh.positions.size();
  Graphics::ReserveVertices(lineVertices);

  // The line art, a frame's share at a time, while the worker goes on with the regions.
  FrameBudget budget(BUILD_MS_PER_FRAME, BUILD_ITEMS_PER_FRAME);
  budget.NewFrame();
  if (PrepareLinesLayer(lines)) {
    SVGUtils::LineArtBox box;
    for (const VectorMesh& mesh : lines.meshes) {
      SVGUtils::CreateLineObject(mesh, shapesContainer.Get(), {0, 0, -0.5f}, lineMat, CANVAS_LAYER, box);
      if (budget.Spent()) {
        co_await NextFrame{};
        budget.NewFrame();
      }
    }
    lineArtBox = box.Box();
  }
  lines.meshes = {};

  for (bool warmed = false; !wait && (warmed || !job.Ready());) {
    co_await NextFrame{};
    warmed = warm(job.Ready());
  }
  LoadedArtwork loaded = job.Take();
  artwork::ReadArtwork& art = loaded.art;
  size_t regionVertices = 0;
  for (const LoadedArtwork::Region& region : loaded.regions)
    for (const auto* part : {&region.fill, &region.stroke})
      for (const VectorGeometry& g : *part) regionVertices += g.vertices.size();
  // The shared vertex buffers grow for the regions in this frame's drawing, which writes
  // every vertex placed so far again: when that is much, the regions start in the next frame.
  const bool rewrite = Graphics::ReserveVertices(regionVertices) > REWRITE_ALONE_VERTICES;
  sceneRead = art.scene.Ok();
  if (!sceneRead) Log::Error("Artwork " + svgFileName + " could not be read: " + art.scene.error);
  if (viewBox.width <= 0 || viewBox.height <= 0) {
    // Without a readable view box the camera would have no size at all.
    const Rect& viewport = art.scene.viewport;
    const bool parsed = sceneRead && viewport.width > 0 && viewport.height > 0;
    viewBox = parsed ? viewport : Rect{0, 0, artwork::VIEW_BOX_SIZE, artwork::VIEW_BOX_SIZE};
  }
  if (ColoringCamera* c = cam.Get()) {
    c->maxZoom = viewBox.width / pixelsPerUnit;
    if (c->cam) c->cam->SetOrthographicSize(c->maxZoom);
    c->minZoom = 0.05f * c->maxZoom;
  }
  // Regions are hidden over the special picture only when the picture could be shown.
  if (art.pictureLayer && basic) {
    if (DataFolder::IsSafeFileName(svgFileName))
      isSpecial = CreateSpecialImageLayer((DataFolder::Path() / svgFileName).string());
    else Log::Warning("Special picture: artwork id " + svgFileName + " is not a file name");
  }

  // The document let go once the regions and numbers are built; held here until done.
  std::future<void> teardown;
  LoadColorsFromSave();
  savedIndex.clear();
  for (size_t k = 0; k < playerArtdata.coloredShapes.size(); ++k) savedIndex[playerArtdata.coloredShapes[k]] = k;
  if (rewrite) {
    co_await NextFrame{};
    budget.NewFrame();
  }
  if (art.hasColorGroup) {
    // The reader's palette is the one the regions look their colours up in.
    if (Mode() != eState::Freestyle) colorsList = art.palette;
    for (size_t i = 0; i < art.regions.size() && i < loaded.regions.size(); ++i)
      pretessellated[art.regions[i].shape.get()] = std::move(loaded.regions[i]);
    for (const artwork::ReadRegion& read : art.regions) {
      CreateShape(read);
      if (budget.Spent()) {
        co_await NextFrame{};
        budget.NewFrame();
      }
    }
    // The numbers take a frame of their own, unless the last regions left most of this
    // frame's share.
    if (budget.Used(0.5)) {
      co_await NextFrame{};
      budget.NewFrame();
    }
    CreateNumbers(art);
    pretessellated.clear();
    // Every tessellation is in a mesh now, and the document's shapes are no longer read: the
    // heap pages they and the worker threads' copies leave free go back to the system
    // before the canvas's first whole passes need theirs, off this frame.
    teardown = ReleaseInBackground(std::move(loaded));
    // The compiles of the warm-up and the regions' first draws are done: the driver's code
    // they mapped and will not run again goes before the canvas's first whole passes, which
    // are the opening's peak. What the passes run faults back in from the file.
    StartRoutine(ReleaseCodePages());
  } else if (sceneRead) {
    Log::Warning("Artwork " + svgFileName + " has no colour group");
  }
  // The labels, the tiles and the listeners below take a frame of their own, unless this
  // frame's share is mostly left.
  if (budget.Used(0.5)) co_await NextFrame{};
  CreateCanvasTiles();
  // A grey of the artwork's own palette would make a region still to fill look filled.
  gray = ColorContrast::HighlightFor(colorsList, gray);
  OnShapesLoaded();
  CheckAllColorsComplete();
  // Under the cover the tiles draw the whole canvas and then the picture of the opening
  // view, a share of the triangles a frame, so that no frame takes a pass over all of
  // them: the canvas then shows as that picture.
  int movingTriangles = 0;
  if (LayerTiles* tiles = canvasTiles.Get()) {
    movingTriangles = tiles->frameTriangles;
    tiles->frameTriangles = COVER_TRIANGLES_PER_FRAME;
    tiles->frameMilliseconds = COVER_MS_PER_FRAME;
    tiles->DrawViewAhead();
  }
  for (int frame = 0; frame < COVER_FRAMES_AT_MOST; ++frame) {
    co_await NextFrame{};
    if (!canvasTiles || canvasTiles->Ready()) break;
  }
  if (LayerTiles* tiles = canvasTiles.Get()) {
    tiles->frameTriangles = movingTriangles;
    tiles->frameMilliseconds = 0;
    tiles->drawViewTilesAhead = false;
  }
  ShowCanvas(true);
  RemoveOverlay();
  Host().RequestBanner();
  StartRoutine(DrawAheadOnceCoverFaded());
  StartRoutine(ReleaseCodePagesAtRest());
  // The job gives the heap's free pages back once the frame that shows the canvas is drawn.
  co_await NextFrame{};
}

Routine SVGManager::DrawAheadOnceCoverFaded() {
  co_await SecondsRealtime{COVER_FADE_SECONDS};
  if (LayerTiles* tiles = canvasTiles.Get()) tiles->drawViewTilesAhead = true;
}

Routine SVGManager::ReleaseCodePagesAtRest() {
  // The frame that shows the canvas compiles the last of the driver's code the opening
  // needs; the frames of the fade and the glide run it again.
  co_await NextFrame{};
  const double since = Time::UnscaledTime();
  co_await WaitUntil{
      [since] { return !Graphics::LastFrameDrawn() || Time::UnscaledTime() - since >= RELEASE_SECONDS_AT_MOST; }};
  co_await ReleaseCodePages();
}

Routine SVGManager::ReleaseCodePages() {
  // Destroying this routine (the scene closed) waits for the release to end.
  std::future<size_t> release = std::async(std::launch::async, [] { return ReleaseCleanCodePages(); });
  while (release.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame{};
}

void SVGManager::ShowCanvas(bool shown) {
  if (!shown && !canvasHidden) {
    canvasHidden = true;
    // Checked before each frame is drawn, after every late update: whatever turned the
    // layer on in between (the canvas tiles do once settled), the cover still hides it.
    Ref<SVGManager> self(this);
    hideToken = Graphics::OnPrepareScreen().Add([self] {
      if (self) self->KeepCanvasHidden();
    });
    KeepCanvasHidden();
  } else if (shown && canvasHidden) {
    canvasHidden = false;
    Graphics::OnPrepareScreen().Remove(hideToken);
    if (Camera* camera = cam && cam->cam ? cam->cam.Get() : nullptr) camera->cullingMask |= 1u << CANVAS_LAYER;
  }
}

void SVGManager::KeepCanvasHidden() {
  if (Camera* camera = canvasHidden && cam && cam->cam ? cam->cam.Get() : nullptr)
    camera->cullingMask &= ~(1u << CANVAS_LAYER);
}

void SVGManager::CreateShape(const artwork::ReadRegion& read) {
  const bool freestyle = Mode() == eState::Freestyle;
  const VectorShapePtr& shape = read.shape;
  assert(read.id == shapeNameCount);
  const auto saved = savedIndex.find(shapeNameCount);
  const bool isColored = saved != savedIndex.end();
  GameObject* go = GameObject::Create("shape", shapesContainer.Get());
  go->layer = CANVAS_LAYER;
  auto* region = go->AddComponent<SVGShape>();
  shapes.emplace_back(region);
  if (freestyle) {
    if (isColored && saved->second < playerArtdata.freestyleColor.size())
      shape->fill = VectorFill::Solid(SVGUtils::HexToColor(playerArtdata.freestyleColor[saved->second]),
                                      shape->fill.rule);
    region->CreateFreestyleScene(shape, read.transform, shapeNameCount, isColored, shapesContainer.Get());
    ++shapeNameCount;
    return;
  }
  ShapeColorObject record;
  record.shapeID = shapeNameCount;
  record.highlighted = false;
  if (shape->fill.IsSolid())
    region->CreateNewScene(shape, read.transform, shapeNameCount, isColored, shapesContainer.Get());
  else region->CreateNewGradientScene(shape, read.transform, shapeNameCount, isColored, shapesContainer.Get());
  assert(region->baseColorID == read.colorId);
  record.done = isColored;
  record.colorID = region->baseColorID;
  if (MeshRenderer* r = region->myMeshRenderer.Get(); r && r->GetMesh()) {
    const Bounds& b = r->GetMesh()->GetBounds();
    record.width = b.Size().x;
    record.center = go->GetTransform().TransformPoint(b.Center());
  }
  scObjects.push_back(record);
  if (isSpecial && isColored) go->SetActive(false);
  ++shapeNameCount;
}

void SVGManager::CreateNumbers(const artwork::ReadArtwork& art) {
  for (const artwork::ReadMarker& marker : art.markers) {
    if (marker.region < 0) {
      Log::Warning("Artwork " + svgFileName + ": a label marker before the first region is skipped");
      continue;
    }
    SVGNumber number;
    number.InitalizeCoords(marker.shape, scObjects[static_cast<size_t>(marker.region)].colorID, marker.region);
    numbers.push_back(number);
  }
}

bool SVGManager::TakeTessellation(const VectorShape& shape, std::vector<VectorGeometry>& geometry) {
  auto it = pretessellated.find(&shape);
  if (it == pretessellated.end()) return false;
  geometry = std::move(it->second.fill);
  for (VectorGeometry& g : geometry) {
    if (!shape.fill.IsSolid()) continue;
    g.color = shape.fill.color;
    g.uvs.clear();
    g.gradient = nullptr;
  }
  for (VectorGeometry& g : it->second.stroke) geometry.push_back(std::move(g));
  pretessellated.erase(it);
  return true;
}

bool SVGManager::PrepareLinesLayer(const LoadedLines& lines) {
  if (!lines.ok) return false;
  if (!lines.hasLineGroup) {
    Log::Warning("Artwork " + svgFileName + " has no line-art group");
    return false;
  }
  if (!lineMat) {
    Log::Warning("SVGManager: the scene has no line-art material; a plain one is used");
    lineMat = std::make_shared<Material>("lineMat");
  }
  return true;
}

bool SVGManager::CreateSpecialImageLayer(const std::string& filepath) {
  // A failure has already been logged once by the step that found it.
  const Image image = SVGUtils::ReadSpecialImage(filepath);
  if (image.Empty()) return false;
  auto texture = SVGUtils::TextureFromImage(image);
  // A 512-pixel picture at 100 pixels per unit covers the 5.12-unit artwork; other sizes
  // are scaled to cover the same square.
  const float pixelsPerUnitOfPicture = static_cast<float>(image.width) / (artwork::VIEW_BOX_SIZE / pixelsPerUnit);
  auto sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)},
                               {0.5f, 0.5f}, pixelsPerUnitOfPicture);
  if (SpriteRenderer* display = specialImageSprite.Get()) {
    display->SetSprite(sprite);
    display->GetGameObject().layer = CANVAS_LAYER;
    display->GetGameObject().SetActive(true);
    return true;
  }
  return false;
}
