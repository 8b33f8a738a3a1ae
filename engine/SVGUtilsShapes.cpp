/*
 * Collects regions and lines from a parsed artwork, turns lines into mesh objects, and loads the
 * special picture stored in an artwork file. Line work has two steps: TessellateLines makes the
 * meshes without touching objects, then CreateLineObject wraps each one and grows a common box.
 * The picture goes from text to bytes to an image, with a check at each step and an empty result
 * on failure. TextureFromImage then takes the decoded image.
 */
#include "engine/SVGUtilsShapes.h"

#include <limits>

#include <cctype>
#include <fstream>

#include "artwork/ArtworkFormat.h"
#include "artwork/ArtworkReader.h"
#include "engine/ParallelTessellation.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/IO.h"
#include "platform/vector/Vector.h"

namespace {
// Larger special pictures are refused rather than uploaded.
constexpr int MAX_SPECIAL_SIDE = 4096;

// Checked here so that a bad picture gives one line of ours rather than the decoders' own.
bool LooksLikeBase64(std::string_view text) {
  size_t digits = 0;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/') ++digits;
    else if (c != '=' && !std::isspace(static_cast<unsigned char>(c))) return false;
  }
  // Four digits carry three bytes, and a last group of two or three digits still carries one or
  // two. A single digit left over holds six bits, less than a byte, so 9 digits are refused and 10
  // accepted. Padding and white space are not counted.
  return digits % 4 != 1;
}

// Only the leading signature bytes are compared. The size tests come first so that short data is
// not read past its end.
bool LooksLikeImage(const std::vector<uint8_t>& bytes) {
  const bool png = bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
  const bool jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8;
  return png || jpeg;
}
}  // namespace

namespace SVGUtils {

using namespace platform;

bool ColorsEqual(const Color& a, const Color& b) { return artwork::SameColor(a, b); }
bool IsNonPaletteColor(const Color& c) { return !artwork::IsPaletteColor(c); }
bool IsLabelMarker(const VectorShape& shape) { return artwork::IsLabelMarker(shape); }
bool IsFlat(const VectorShape& shape) { return artwork::IsFlat(shape); }

void GetShapes(const VectorNode& node, std::vector<VectorShapePtr>& shapes) {
  for (const VectorShapePtr& shape : node.shapes) {
    if (!shape) continue;
    // A solid, a marker and a gradient in one node give ids 0 and 1: the marker takes no number.
    // Changing this test would shift the ids of the regions that follow.
    const bool region = shape->fill.IsSolid() ? !IsLabelMarker(*shape) : shape->fill.IsGradient();
    if (region) shapes.push_back(shape);
  }
  for (const VectorNodePtr& child : node.children)
    if (child) GetShapes(*child, shapes);
}

void GetLines(const VectorNode& node, std::vector<VectorShapePtr>& linesList, float thicknes) {
  for (const VectorShapePtr& shape : node.shapes) {
    if (!shape) continue;
    // The factor acts on the shape itself, so a half-thickness of 2 with factor 0.5 becomes 1 for
    // every later user. Shapes without a stroke are still listed.
    if (shape->pathProps.stroke) shape->pathProps.stroke->halfThickness *= thicknes;
    linesList.push_back(shape);
  }
  for (const VectorNodePtr& child : node.children)
    if (child) GetLines(*child, linesList, thicknes);
}

void CreateLines(const VectorNode& node, const std::vector<VectorShapePtr>& linesList, GameObject* imageParent,
                 const TessellationOptions& options, Vec3 pos, const MaterialPtr& material) {
  // Uses the default layer 0 and drops the returned box.
  CreateLines(artwork::LineTransformOf(node), linesList, imageParent, options, pos, material);
}

Rect CreateLines(const Mat3& transform, const std::vector<VectorShapePtr>& linesList, GameObject* imageParent,
                 const TessellationOptions& options, Vec3 pos, const MaterialPtr& material, int layer) {
  LineArtBox box;
  // The objects are made one after another in this thread, and the box grows with each.
  for (const VectorMesh& mesh : TessellateLines(transform, linesList, options))
    CreateLineObject(mesh, imageParent, pos, material, layer, box);
  return box.Box();
}

std::vector<VectorMesh> TessellateLines(const Mat3& transform, const std::vector<VectorShapePtr>& linesList,
                                        const TessellationOptions& options) {
  std::vector<VectorNodePtr> scenes;
  // Null shapes are dropped, so positions in the result can differ from those in linesList.
  for (const VectorShapePtr& shape : linesList)
    if (shape) scenes.push_back(VectorNode::Single(shape, transform));
  std::vector<std::vector<VectorGeometry>> geometry = TessellateInParallel(scenes, options);
  std::vector<VectorMesh> meshes;
  meshes.reserve(geometry.size());
  for (std::vector<VectorGeometry>& lineGeometry : geometry) {
    meshes.push_back(FillMesh(lineGeometry, SVG_UNITS_PER_WORLD_UNIT, false));
    lineGeometry = {};  // only the meshes are kept
  }
  return meshes;
}

void CreateLineObject(const VectorMesh& mesh, GameObject* imageParent, Vec3 pos, const MaterialPtr& material, int layer,
                      LineArtBox& box) {
  GameObject* go = GameObject::Create("line", imageParent);
  go->layer = layer;
  go->GetTransform().SetLocalScale({1, 1, 1});
  go->GetTransform().SetLocalPosition(pos);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->SetMesh(MeshFrom(mesh));
  // An empty mesh leaves its object in place but must not touch the box, which would otherwise
  // take in bounds without any vertex.
  if (renderer->GetMesh()->VertexCount() == 0) return;
  const Bounds& b = renderer->GetMesh()->GetBounds();
  // All four corners are transformed because a rotated parent can make any of them the outermost;
  // the lowest and highest alone would give too small a box.
  for (Vec3 corner : {b.min, b.max, Vec3(b.min.x, b.max.y, 0), Vec3(b.max.x, b.min.y, 0)}) {
    const Vec3 w = go->GetTransform().TransformPoint(corner);
    box.low = glm::min(box.low, Vec2(w));
    box.high = glm::max(box.high, Vec2(w));
  }
}

TessellationOptions GetLowTesselationOptions() { return TessellationOptions::Low(); }
TessellationOptions GetNormalTesselationOptions() { return TessellationOptions::Normal(); }
TessellationOptions GetHighTesselationOptions() { return TessellationOptions::High(); }

std::string GetSpecialImageAsBase64String(const std::string& filepath) {
  std::ifstream in(filepath, std::ios::binary);
  if (!in) {
    Log::Warning("Special picture: could not open " + filepath);
    return {};
  }
  std::string line;
  // Each pass overwrites the text, so after three reads it holds the third line.
  for (int i = 0; i < 3; ++i) {
    if (!std::getline(in, line)) {
      Log::Warning("Special picture: " + filepath + " has no third line");
      return {};
    }
  }
  const size_t comma = line.find(',');
  if (comma == std::string::npos) {
    Log::Warning("Special picture: the third line of " + filepath + " has no comma");
    return {};
  }
  // The search starts behind the comma, so quotes earlier in the line are passed over.
  const size_t quote = line.find('"', comma + 1);
  if (quote == std::string::npos) {
    Log::Warning("Special picture: the third line of " + filepath + " has no closing quote");
    return {};
  }
  if (quote == comma + 1) Log::Warning("Special picture: the third line of " + filepath + " holds no picture");
  // For a="b,QUJD" the comma is at 4 and the quote at 9, so four characters from position 5 are
  // taken: QUJD.
  return line.substr(comma + 1, quote - comma - 1);
}

Image ReadSpecialImage(const std::string& filepath) {
  const std::string base64 = GetSpecialImageAsBase64String(filepath);
  // Nothing is logged here, since each empty result has already been reported.
  if (base64.empty()) return {};
  // Text that fails the check is never passed to the decoder and counts as missing bytes.
  const auto bytes = LooksLikeBase64(base64) ? Base64::Decode(base64) : std::nullopt;
  if (!bytes || !LooksLikeImage(*bytes)) {
    Log::Warning("Special picture: " + filepath + " does not hold a PNG or JPEG picture in Base64");
    return {};
  }
  Image image = ImageCodec::Decode(*bytes);
  // The size is known only after decoding, so the limit is applied to the decoded picture. Exactly
  // 4096 on a side is accepted.
  if (image.width > MAX_SPECIAL_SIDE || image.height > MAX_SPECIAL_SIDE) {
    Log::Warning("Special picture: " + filepath + " is larger than 4096 x 4096");
    return {};
  }
  return image;
}

TexturePtr TextureFromImage(const Image& image) {
  auto texture = std::make_shared<Texture>(image.width, image.height);
  // The sides are widened before multiplying, so the product is not computed in int.
  std::vector<Color32> pixels(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // Rows are taken from the end: with height 3, texture row 0 reads image row 2. Each pixel is
    // four bytes, so a row starts at its index times width times 4.
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(image.height - 1 - y) * image.width * 4;
    for (int x = 0; x < image.width; ++x)
      pixels[static_cast<size_t>(y) * image.width + x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                                                                 row[x * 4 + 3]);
  }
  texture->SetPixels(pixels);
  // Apply follows SetPixels, so that it works on the new pixels.
  texture->Apply();
  return texture;
}

}  // namespace SVGUtils
