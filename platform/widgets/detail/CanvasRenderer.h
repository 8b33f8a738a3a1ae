#pragma once
// Draws canvases with the widget shader (internal to widgets).
#include <memory>
#include <vector>

#include "platform/gfx/Texture.h"
#include "platform/widgets/detail/UiMesh.h"

namespace platform {

class Canvas;

/// Gathers every graphic of a canvas into one vertex buffer per canvas and draws it in
/// runs that share a texture and a clip box.
class CanvasRenderer {
 public:
  static CanvasRenderer& Instance();
  ~CanvasRenderer();

  /// Draws into the bound framebuffer, bottom canvas first. Needs a live GfxDevice.
  void Draw(const std::vector<Canvas*>& canvases);
  int DrawCalls() const { return drawCalls; }

 private:
  bool EnsureGl();
  void DrawCanvas(Canvas& canvas);

  unsigned program = 0, vao = 0, vertexBuffer = 0, indexBuffer = 0, generation = 0;
  int viewProjLocation = -1, textureLocation = -1;
  TexturePtr white;
  int drawCalls = 0;
};

}  // namespace platform
