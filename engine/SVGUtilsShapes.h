#pragma once
// Shape and line operations on a parsed artwork, shared by the colouring scene, the
// thumbnails, the replay and the share picture.
#include <limits>
#include <string>
#include <vector>

#include "artwork/ArtworkFormat.h"
#include "core/SVGUtils.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/io/Image.h"
#include "platform/vector/Vector.h"

namespace SVGUtils {

/// The label-marker colour: red 1, green 0, blue 1, alpha 1.
inline constexpr platform::Color MAGENTA = artwork::MARKER_COLOR;

/// Tolerant colour equality: the squared distance of the two colours as four-component
/// vectors is below 1e-10.
bool ColorsEqual(const platform::Color& a, const platform::Color& b);
/// Black, white, magenta or fully transparent: colours that give no palette entry.
bool IsNonPaletteColor(const platform::Color& c);
/// A solid fill in magenta: the shape places the label of the region before it.
bool IsLabelMarker(const platform::VectorShape& shape);
/// The shape's first contour has at most one segment (or there is no contour): such a
/// shape is drawn but never tappable.
bool IsFlat(const platform::VectorShape& shape);

/// Appends, depth first (a node's shapes, then its children), every shape with a gradient
/// fill or a solid non-magenta fill. Shapes without a fill and markers are left out, so the
/// position in the list is the region id, the same in the basic and the freestyle mode.
void GetShapes(const platform::VectorNode& node, std::vector<platform::VectorShapePtr>& shapes);

/// Appends every shape of the subtree in the same order, multiplying stroke half-thicknesses
/// by `thicknes` in place (a scene passed twice is thinned twice).
void GetLines(const platform::VectorNode& node, std::vector<platform::VectorShapePtr>& linesList, float thicknes);

/// One mesh object per line shape under `imageParent` at local position `pos`, with the
/// transform of the node's child 0 when it has exactly one child, else of its child 1
/// (identity without children). Meshes are in world units (100 view-box units each), y not
/// flipped, all drawn with `material`.
void CreateLines(const platform::VectorNode& node, const std::vector<platform::VectorShapePtr>& linesList,
                 platform::GameObject* imageParent, const platform::TessellationOptions& options, platform::Vec3 pos,
                 const platform::MaterialPtr& material);
/// The same with the line-art transform given, the objects on `layer`; returns the box of
/// the meshes in the world's x and y (zero when there are none).
platform::Rect CreateLines(const platform::Mat3& transform, const std::vector<platform::VectorShapePtr>& linesList,
                           platform::GameObject* imageParent, const platform::TessellationOptions& options,
                           platform::Vec3 pos, const platform::MaterialPtr& material, int layer = 0);

/// The meshes CreateLines makes, one per line shape (none for a null one), without the
/// objects: this part is safe off the main thread.
std::vector<platform::VectorMesh> TessellateLines(const platform::Mat3& transform,
                                                  const std::vector<platform::VectorShapePtr>& linesList,
                                                  const platform::TessellationOptions& options);
/// The box in the world's x and y of the line meshes made so far.
struct LineArtBox {
  platform::Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
  /// Zero when no mesh had a vertex.
  platform::Rect Box() const {
    return low.x > high.x ? platform::Rect{} : platform::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
  }
};
/// The object CreateLines makes for one line mesh; grows `box` by the mesh.
void CreateLineObject(const platform::VectorMesh& mesh, platform::GameObject* imageParent, platform::Vec3 pos,
                      const platform::MaterialPtr& material, int layer, LineArtBox& box);

/// The two materials of the plain renderings: `svgMat` for solid fills and line art,
/// `svgGradientMaterial` for gradients (each gradient object gets its own copy with its
/// picture as "_MainTex"). Plain materials stand in for empty ones.
struct ShapeMaterials {
  platform::MaterialPtr svgMat, svgGradientMaterial;
};

/// One new object under `imageParent` per shape of `Currentlines`, in list order, as
/// CreateSingleGradientShape makes it.
void CreateGradientShape(platform::GameObject* imageParent, const std::vector<platform::VectorShapePtr>& Currentlines,
                         const platform::Mat3& matrx, const platform::TessellationOptions& options, bool isSpecial,
                         const ShapeMaterials& materials);
/// One new object under `imageParent` at its origin (the parent's scale and rotation not
/// taken over) showing the shape in its own fill: a solid colour, or its gradient through a
/// 128-pixel picture. With `isSpecial` the shape's fill is replaced in place by the white
/// cover (so the parsed scene is not reused afterwards) and a gradient shape draws nothing.
/// A label marker or a shape without a fill leaves the object empty. Returns the object.
platform::GameObject* CreateSingleGradientShape(platform::GameObject* imageParent,
                                                const platform::VectorShapePtr& currentShape,
                                                const platform::Mat3& matrx,
                                                const platform::TessellationOptions& options, bool isSpecial,
                                                const ShapeMaterials& materials);
/// One new object under `imageParent` showing the shape in the saved freestyle colour
/// (six hex digits RRGGBB, alpha 1; other text is logged and reads as black). The shape's
/// fill is replaced in place. Magenta draws nothing. Returns the object.
platform::GameObject* CreateFreestyletShape(platform::GameObject* imageParent,
                                            const platform::VectorShapePtr& currentShape,
                                            const std::string& freestyleColor, const platform::Mat3& matrx,
                                            const platform::TessellationOptions& options,
                                            const ShapeMaterials& materials);
/// The drawing step the three share, for geometry tessellated beforehand (on worker
/// threads): `drawnFill` is the fill the geometry was made from. Nothing is drawn for a
/// magenta solid fill, no fill, or no geometry. Returns the new object.
platform::GameObject* CreateShapeObject(platform::GameObject* imageParent, const platform::VectorFill& drawnFill,
                                        const std::vector<platform::VectorGeometry>& geometry,
                                        const ShapeMaterials& materials);

/// Chord deviation 0.6, sampling 0.25: label markers, thumbnails, line-art sprites.
platform::TessellationOptions GetLowTesselationOptions();
/// Chord deviation 0.2, sampling 0.1: the fill replay.
platform::TessellationOptions GetNormalTesselationOptions();
/// Chord deviation 0.05, sampling 0.05: regions, line art, the share picture.
platform::TessellationOptions GetHighTesselationOptions();

/// The Base64 text of a special picture: on the file's line index 2, the text after its
/// first comma up to the next double quote. Empty, with one log line, when the file is
/// missing or the line, the comma or the quote is not there.
std::string GetSpecialImageAsBase64String(const std::string& filepath);
/// The special picture of the file, decoded (RGBA rows top down). Empty, with one log line,
/// when the text is missing, is not Base64 of a PNG or JPEG picture, or is larger than
/// 4096 x 4096.
platform::Image ReadSpecialImage(const std::string& filepath);
/// The picture as a texture the right way up (texture rows run bottom up).
platform::TexturePtr TextureFromImage(const platform::Image& image);

}  // namespace SVGUtils
