/*
 * Draws one finished artwork on an off-screen stage and turns that frame into a PNG for the share
 * sheet. The stage, camera and name plate are built once and stay inactive between captures.
 * ShareImage and CreateFreestyle only describe what to draw; Start builds the artwork and launches
 * SaveScreen, which captures, cleans up, writes and reports. The busy flag spans from Start to the
 * clean-up in SaveScreen, so one capture at a time uses the shared stage.
 */
#include "library/WaterMark.h"

#include "core/PlayerArtworkData.h"
#include "core/Utils.h"
#include "engine/SVGUtilsShapes.h"
#include "platform/io/IO.h"
#include "platform/vector/Vector.h"

using namespace platform;

namespace {
/// The name plate: a translucent dark pill with the name in white with a dark halo, so it
/// reads on light and on dark art alike. Sized in view-box units of the 512 frame.
void CreateNamePlate(GameObject* content) {
  // The corner radius of 17 is half the height of 34, which makes both ends full half circles.
  const VectorScene pill = ParseSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 34">)"
      R"(<rect x="0" y="0" width="120" height="34" rx="17" fill="#000000" fill-opacity="0.42"/></svg>)");
  // The 512 frame reaches 2.56 from its centre, so the plate's centre is at (1.82, -2.29). With
  // the pill 1.2 by 0.34, its right edge is at 2.42 and its lower edge at -2.46, inside the frame.
  GameObject* plate = GameObject::Create("name plate", content);
  // Bottom-right corner, nearer the camera than the artwork.
  plate->GetTransform().SetLocalPosition({2.56f - 0.74f, -2.56f + 0.27f, -3});
  // Half the pill's size centres it on the plate, and the positive z puts it behind the name.
  if (GameObject* back = BuildVectorObjects(pill, TessellationOptions::High(), std::make_shared<Material>("plate"),
                                            "pill", plate))
    back->GetTransform().SetLocalPosition({-0.6f, 0.17f, 0.1f});  // its view box's corner sits at the origin
  GameObject* label = GameObject::Create("name", plate);
  auto* text = label->AddComponent<TextLabel>();
  text->SetText(WaterMark::NAME);
  text->SetBoxSize({1.0f, 0.24f});
  text->SetColor(Color::White());
  text->SetOutline(0.1f, Color(0.1f, 0.08f, 0.16f, 1));
}

// Covers the whole subtree, because the watermark camera selects what it draws by layer.
void SetLayer(GameObject* go, int layer) {
  go->layer = layer;
  for (size_t i = 0; i < go->ChildCount(); ++i) SetLayer(go->Child(i), layer);
}
}  // namespace

WaterMark* WaterMark::Create(ShareSheetFn sheet, GameObject* parent) {
  GameObject* holder = GameObject::Create("WaterMark", parent);
  auto* mark = holder->AddComponent<WaterMark>();
  mark->shareSheet = std::move(sheet);
  GameObject* stageRoot = GameObject::Create("content", holder);
  stageRoot->GetTransform().SetPosition(STAGE_POSITION);
  mark->content = stageRoot;
  // Without a graphics device the camera stays unmade, and Start then refuses every request.
  if (GfxDevice::Current())
    mark->camera.Create(stageRoot, STAGE_POSITION, WATERMARK_LAYER, SHARE_SIZE,
                        Rect{0, 0, artwork::VIEW_BOX_SIZE, artwork::VIEW_BOX_SIZE});
  CreateNamePlate(stageRoot);
  // Must follow CreateNamePlate, as only children that already exist get the layer.
  SetLayer(stageRoot, WATERMARK_LAYER);
  stageRoot->SetActive(false);
  return mark;
}

WaterMark* WaterMark::Find() { return FindObjectOfType<WaterMark>(); }

GameObject* WaterMark::CreateSpecialImage(const std::string& filepath, GameObject* parent, const Rect& viewBox) {
  return ArtworkStage::CreateSpecialImage(filepath, parent, viewBox);
}

// No progress is loaded here: `finished` asks for the complete artwork, whatever the player has
// coloured.
bool WaterMark::ShareImage(const std::string& svgText, const std::string& filename, eState mode) {
  if (mode == eState::Freestyle) return CreateFreestyle(svgText, filename);
  ArtworkStageInput input;
  input.svgText = svgText;
  input.filename = filename;
  input.options = TessellationOptions::High();
  input.finished = true;
  if (const auto path = DataFolder::FilePath(filename)) input.specialImagePath = path->string();
  return Start(input);
}

bool WaterMark::CreateFreestyle(const std::string& svgText, const std::string& filename) {
  ArtworkStageInput input;
  input.svgText = svgText;
  input.filename = filename;
  input.mode = eState::Freestyle;
  input.options = TessellationOptions::High();
  input.finished = true;
  // A missing file reads as an empty record: the line art alone.
  const std::string progressFile = filename + "_freestyle.kov";
  if (SVG::Utils::FileExist(progressFile))
    input.progress = SVG::Utils::DeserializeAndLoad<PlayerArtworkData>(progressFile);
  return Start(input);
}

// A refusal is told only by the false result; OnShared is raised only once SaveScreen has run.
bool WaterMark::Start(const ArtworkStageInput& input) {
  GameObject* root = content.Get();
  if (busy || !root || !camera.Get()) {
    Log::Warning(busy ? "Share: a picture is already being made" : "Share: the watermark has no stage or camera");
    return false;
  }
  if (!GetGameObject().ActiveInHierarchy()) return false;
  if (!stage.Build(input, root, STAGE_POSITION, WATERMARK_LAYER, materials)) return false;
  // Set only after the build succeeded, so a failed build does not block the next request.
  busy = true;
  StartRoutine(SaveScreen());
  return true;
}

Routine WaterMark::SaveScreen() {
  if (GameObject* root = content.Get()) root->SetActive(true);
  camera.SetActive(true);
  // The camera needs this frame to draw the stage that was just activated; Read comes after it.
  co_await EndOfFrame{};
  TexturePtr picture = camera.Read();
  // The multisampled target is only needed for a capture.
  camera.Release();
  co_await EndOfFrame{};
  // A failed read gives empty bytes, which take the same path as a failed write below.
  const std::vector<uint8_t> png = picture ? picture->EncodeToPNG(false) : std::vector<uint8_t>{};
  if (GameObject* root = content.Get()) root->SetActive(false);
  stage.Destroy();
  picture.reset();
  // Cleared before OnShared is raised, so a listener may start the next share from its handler.
  busy = false;
  const auto path = DataFolder::FilePath(SHARE_FILE);
  const bool written = path && !png.empty() &&
                       AtomicFile::Write(*path,
                                         std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!written) {
    // The earlier picture stays as it was, and no sheet opens with it.
    Log::Warning("Share: could not write share.png; nothing shared");
    OnShared.Invoke(std::string());
    co_return;
  }
  if (!shareSheet) {
    Log::Warning("Share: share.png written, but this scene has no share sheet");
    OnShared.Invoke(std::string());
    co_return;
  }
  OnShared.Invoke(shareSheet(*path));
}
