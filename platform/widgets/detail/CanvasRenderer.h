#pragma once
// Draws canvases with the widget shader (internal to widgets).
#include <memory>
#include <vector>

#include "platform/core/Math.h"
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

  /// Gathers what the canvases show, bottom canvas first; true when it differs from what
  /// the previous Build gathered.
  bool Build(const std::vector<Canvas*>& canvases);
  /// Draws what the last Build gathered into the bound framebuffer. Needs a live GfxDevice.
  void DrawBuilt();
  /// Build and DrawBuilt.
  void Draw(const std::vector<Canvas*>& canvases);
  int DrawCalls() const { return drawCalls; }

  struct GpuVertex {
    float position[3];
    float uv[2];
    float color[4];
    float shapePoint[2];
    float shape[4];
    float shade;
  };
  struct Run {
    TexturePtr texture;
    bool clipped = false;
    Rect clip;
    uint32_t firstIndex = 0, indexCount = 0;
  };
  /// One canvas's vertices, indices and runs.
  struct Batch {
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Run> runs;
    Mat4 viewProj{1.0f};
  };

 private:
  bool EnsureGl();
  void BuildCanvas(Canvas& canvas, Batch& batch);
  void DrawBatch(const Batch& batch);

  std::vector<Batch> built, previous;

  unsigned program = 0, vao = 0, vertexBuffer = 0, indexBuffer = 0, generation = 0;
  int viewProjLocation = -1, textureLocation = -1;
  TexturePtr white;
  int drawCalls = 0;
};

}  // namespace platform
