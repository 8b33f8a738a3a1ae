/*
 * Emits the tinted texture as a single rectangle in the mesh.
 */
#include "platform/widgets/RawImage.h"

#include <algorithm>

#include "platform/widgets/RectTransform.h"
#include "platform/widgets/detail/UiMesh.h"

namespace platform {

void RawImage::Populate(UiMesh& mesh, const Color& tint) const {
  Rect r = GetRectTransform().GetRect();
  // Opposite corners must not overlap: a 100 by 40 rectangle caps the radius at 20, and a negative
  // radius becomes 0.
  float radius = std::max(0.0f, std::min(cornerRadius, std::min(r.width, r.height) * 0.5f));
  mesh.AddRect(r, uvRect, tint, texture, UiShade::RoundedRect, r, radius, 0);
}

}  // namespace platform
