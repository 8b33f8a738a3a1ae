/*
 * Turns canvases into a small number of indexed draw calls. Build walks the graphics of each
 * canvas, moves their vertices into the canvas's target space on the CPU and joins neighbours with
 * the same clip and a compatible texture into runs. It then reports whether the result differs
 * from the build before, so a caller can tell if a redraw is needed. DrawBuilt uploads and draws
 * whatever the last Build left, creating the GL objects on first use and again after the device
 * has changed; Draw does both in order.
 */
#include "platform/widgets/detail/CanvasRenderer.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlCommon.h"
#include "platform/gfx/GlProgram.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/detail/WidgetWalk.h"

namespace platform {

namespace {

// Shapes are shaded from their signed distance in layout units; fwidth turns that into
// pixels, so rounded edges, rings and shadows are anti-aliased at any scale.
const char* VERTEX_SOURCE = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShapePoint;
layout(location = 4) in vec4 aShape;
layout(location = 5) in float aShade;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec2 vShapePoint;
flat out vec4 vShape;
flat out int vShade;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShapePoint = aShapePoint;
  vShape = aShape;
  vShade = int(aShade + 0.5);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The shade picks the branch: 0 is a textured rounded shape, 4 the same without texture, 1 a soft
// falloff, 2 a distance field read from the texture's alpha, 3 a plain texture; other values pass
// the vertex colour through. Distances are negative inside, so a pixel centred on the edge (d = 0)
// gets cover 0.5. A positive vShape.w subtracts the shape shrunk by that much: with 4, only the
// band from d = -4 to 0 stays filled, as a ring.
const char* FRAGMENT_SOURCE = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
in vec2 vShapePoint;
flat in vec4 vShape;
flat in int vShade;
out vec4 fragColor;
float RoundedDistance(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = vColor;
  if (vShade == 0 || vShade == 4) {
    float d = RoundedDistance(vShapePoint, vShape.xy, vShape.z);
    float aa = max(length(vec2(dFdx(d), dFdy(d))), 1e-5);
    float cover = clamp(0.5 - d / aa, 0.0, 1.0);
    if (vShape.w > 0.0) cover -= clamp(0.5 - (d + vShape.w) / aa, 0.0, 1.0);
    if (vShade == 0) c *= texture(uTex, vUv);
    c.a *= cover;
  } else if (vShade == 1) {
    float d = RoundedDistance(vShapePoint, vShape.xy, vShape.z);
    float blur = max(vShape.w, 0.001);
    c.a *= 1.0 - smoothstep(-0.5 * blur, blur, d);
  } else if (vShade == 2) {
    float dist = texture(uTex, vUv).a;
    float w = max(fwidth(dist) * 0.7, 0.001);
    c.a *= smoothstep(0.5 - w, 0.5 + w, dist);
  } else if (vShade == 3) {
    c *= texture(uTex, vUv);
  }
  fragColor = c;
}
)";

using GpuVertex = CanvasRenderer::GpuVertex;
using Run = CanvasRenderer::Run;
using Batch = CanvasRenderer::Batch;

bool SameClip(const ClipBox& a, const Run& run) {
  return a.active == run.clipped && (!a.active || a.pixels == run.clip);
}

// Compares vertices byte by byte, so 0 and -0 count as a change. Textures compare by pointer, not
// by their pixels, and clip rectangles matter only where clipping is on.
bool SameBatch(const Batch& a, const Batch& b) {
  if (a.viewProj != b.viewProj || a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
      a.runs.size() != b.runs.size())
    return false;
  if (!a.vertices.empty() &&
      std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(GpuVertex)) != 0)
    return false;
  for (size_t i = 0; i < a.runs.size(); ++i) {
    const Run &x = a.runs[i], &y = b.runs[i];
    if (x.texture != y.texture || x.clipped != y.clipped || (x.clipped && !(x.clip == y.clip)) ||
        x.firstIndex != y.firstIndex || x.indexCount != y.indexCount)
      return false;
  }
  return true;
}

}  // namespace

CanvasRenderer& CanvasRenderer::Instance() { return EngineState<CanvasRenderer>(); }

CanvasRenderer::~CanvasRenderer() {
  // GL names die with their device; an old device's names are never freed by us.
  if (program && gl::Alive(generation)) {
    glDeleteProgram(program);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
  }
}

bool CanvasRenderer::EnsureGl() {
  if (program && gl::Alive(generation)) return true;
  // The old names belong to a device that is gone, so they are forgotten, not deleted. A nonzero
  // program marks setup as done; after a failed compile it stays 0 and the next draw tries again.
  program = vao = vertexBuffer = indexBuffer = 0;
  generation = gl::DeviceGeneration();
  unsigned p = gl::CompileProgram(VERTEX_SOURCE, FRAGMENT_SOURCE, "CanvasRenderer");
  if (!p) return false;
  program = p;
  viewProjLocation = glGetUniformLocation(program, "uViewProj");
  textureLocation = glGetUniformLocation(program, "uTex");
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  // The vertex array must be bound first: it records the index buffer binding and, for each
  // attribute, the vertex buffer bound when its pointer is set. Drawing then needs only the vertex
  // array.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  auto attrib = [](unsigned index, int count, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(GpuVertex, position));
  attrib(1, 2, offsetof(GpuVertex, uv));
  attrib(2, 4, offsetof(GpuVertex, color));
  attrib(3, 2, offsetof(GpuVertex, shapePoint));
  attrib(4, 4, offsetof(GpuVertex, shape));
  attrib(5, 1, offsetof(GpuVertex, shade));
  glBindVertexArray(0);
  // Stands in for the texture of runs that have none; multiplying by white leaves the vertex
  // colour as it is.
  if (!white) {
    white = std::make_shared<Texture>(1, 1);
    white->SetPixel(0, 0, Color32(255, 255, 255, 255));
    white->Apply();
  }
  return gl::CheckErrors("CanvasRenderer setup");
}

bool CanvasRenderer::Build(const std::vector<Canvas*>& canvases) {
  // The last result becomes the one to compare with, and the older one is overwritten. BuildCanvas
  // clears its vectors but keeps their memory, so steady frames need few allocations.
  previous.swap(built);
  built.resize(canvases.size());
  for (size_t i = 0; i < canvases.size(); ++i) BuildCanvas(*canvases[i], built[i]);
  if (built.size() != previous.size()) return true;
  for (size_t i = 0; i < built.size(); ++i)
    if (!SameBatch(built[i], previous[i])) return true;
  return false;
}

void CanvasRenderer::Draw(const std::vector<Canvas*>& canvases) {
  Build(canvases);
  DrawBuilt();
}

void CanvasRenderer::DrawBuilt() {
  drawCalls = 0;
  if (!GfxDevice::Current() || built.empty() || !EnsureGl()) return;
  glUseProgram(program);
  glBindVertexArray(vao);
  // Without depth testing, later triangles cover earlier ones, so the order of canvases and runs
  // is the stacking order.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours carry straight alpha, so the source colour is scaled by it here. Alpha itself is added
  // with factor one, so that 0.5 drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75 in the target.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(textureLocation, 0);
  for (const Batch& b : built) DrawBatch(b);
  // The last run may have left the scissor on, which would also cut off later drawing and clears.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void CanvasRenderer::BuildCanvas(Canvas& canvas, Batch& batch) {
  std::vector<GpuVertex>& vertices = batch.vertices;
  std::vector<uint32_t>& indices = batch.indices;
  std::vector<Run>& runs = batch.runs;
  vertices.clear();
  indices.clear();
  runs.clear();
  batch.viewProj = canvas.ViewProjection();
  const Mat4 worldToTarget = canvas.WorldToTarget();
  UiMesh mesh;

  WalkGraphics(canvas, [&](Graphic& g, const ClipBox& clip, float alpha) {
    if (clip.active && (clip.pixels.width <= 0 || clip.pixels.height <= 0)) return;
    Color tint = g.GetColor();
    if (Selectable* s = g.tintSource.Get()) {
      Color t = s->CurrentTint();
      tint = {tint.r * t.r, tint.g * t.g, tint.b * t.b, tint.a * t.a};
    }
    tint.a *= alpha;
    if (tint.a <= 0) return;
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.batches.clear();
    g.Populate(mesh, tint);
    if (mesh.indices.empty()) return;
    // Applying the transform here, not in a uniform, lets graphics with different transforms share
    // one draw call.
    const Mat4 m = worldToTarget * g.GetTransform().LocalToWorld();
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const UiVertex& v : mesh.vertices) {
      Vec4 p = m * Vec4(v.position, 0, 1);
      vertices.push_back({{p.x, p.y, p.z},
                          {v.uv.x, v.uv.y},
                          {v.color.r, v.color.g, v.color.b, v.color.a},
                          {v.shapePoint.x, v.shapePoint.y},
                          {v.shape.x, v.shape.y, v.shape.z, v.shape.w},
                          static_cast<float>(v.shade)});
    }
    for (const UiMesh::Batch& b : mesh.batches) {
      if (b.indexCount == 0) continue;
      // A batch without a texture joins any run; a run without one adopts the next texture.
      const TexturePtr& tex = b.texture;
      // Only the last run is tried, which keeps the painting order: textures A, none, A make one
      // run, but A, B, A make three. A batch without a texture may thus be drawn with a
      // neighbour's texture bound and cannot count on sampling white.
      bool joins = !runs.empty() && SameClip(clip, runs.back()) &&
                   (!tex || !runs.back().texture || runs.back().texture == tex);
      if (!joins) runs.push_back({tex, clip.active, clip.pixels, static_cast<uint32_t>(indices.size()), 0});
      else if (tex && !runs.back().texture) runs.back().texture = tex;
      // Mesh indices count from the graphic's own first vertex; with 8 vertices already in the
      // batch, index 2 becomes 10.
      for (uint32_t i = 0; i < b.indexCount; ++i) indices.push_back(base + mesh.indices[b.firstIndex + i]);
      runs.back().indexCount += b.indexCount;
    }
  });
}

// Relies on DrawBuilt having bound the program and vertex array and set the blend state. Both
// buffers are refilled for each canvas, so its runs must be drawn before the next batch is
// uploaded.
void CanvasRenderer::DrawBatch(const Batch& batch) {
  if (batch.indices.empty()) return;
  const auto& vertices = batch.vertices;
  const auto& indices = batch.indices;
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, &batch.viewProj[0][0]);
  for (const Run& r : batch.runs) {
    if (r.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounded to the nearest pixel; a clip partly off the left or bottom edge has negative x or y.
      glScissor(static_cast<GLint>(std::lround(r.clip.x)), static_cast<GLint>(std::lround(r.clip.y)),
                static_cast<GLsizei>(std::lround(r.clip.width)), static_cast<GLsizei>(std::lround(r.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, (r.texture ? r.texture : white)->Bind());
    // The start is given in bytes: a run whose firstIndex is 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(r.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
    if (GfxDevice* d = GfxDevice::Current()) d->CountDrawCall();
  }
  gl::CheckErrors("CanvasRenderer draw");
}

}  // namespace platform
