#pragma once
// A headless engine and GL device for pixel tests; skips when no GLES 3 context exists.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"

namespace platform::testing {

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    GfxDeviceOptions options;
    options.headless = true;
    options.width = 64;
    options.height = 64;
    options.samples = Samples();
    device = GfxDevice::Create(options);
    if (!device) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    Graphics::Attach(*engine);
  }
  /// Samples a pixel of the screen: one gives exact edges for pixel checks.
  virtual int Samples() const { return 1; }
  void TearDown() override {
    engine.reset();
    device.reset();
  }

  /// A camera at (0, 0, -10) showing world y in [-size, size].
  Camera* MakeCamera(float size = 1.0f, Color background = Color::Black()) {
    GameObject* go = GameObject::Create("Camera");
    go->GetTransform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    cam->backgroundColor = background;
    cam->isMain = true;
    return cam;
  }

  /// An axis-aligned quad from (x0, y0) to (x1, y1) in local units, one colour per vertex.
  static MeshPtr Quad(float x0, float y0, float x1, float y1, Color32 c = Color32(255, 255, 255, 255)) {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    m->SetColors({c, c, c, c});
    m->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
  }

  MeshRenderer* MakeQuad(const char* name, MeshPtr mesh, MaterialPtr material, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetSharedMaterial(std::move(material));
    return r;
  }

  /// Runs one frame and reads the screen back.
  std::shared_ptr<Texture> Frame() {
    engine->Step(1.0f / 60.0f);
    return Graphics::CaptureScreen();
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<GfxDevice> device;
};

/// True when every channel differs by at most `tolerance`.
inline bool NearTol(Color32 a, Color32 b, int tolerance) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}
inline bool Near(Color32 a, Color32 b) { return NearTol(a, b, 2); }

inline std::ostream& operator<<(std::ostream& os, Color32 c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace platform::testing
