#pragma once
// platform/gfx — drawing with OpenGL ES 3 through SDL2.
//
//   GfxDevice, GfxDeviceOptions   the window (or headless surface) and its GL context
//   Graphics                      the render pass, screenshots, draw-call statistics
//   FramePacer                    frame-rate pacing of a real-time loop; sleeps while idle
//   Camera, CameraClear           orthographic cameras, screen <-> world conversions
//   Material                      "_Color" tint × vertex colour, optional "_MainTex"
//   Renderer                      base of the drawing components
//   MeshRenderer, SpriteRenderer  components that draw a mesh (platform/core) or a sprite
//   Sprite                        a texture rectangle, or textured triangles, in the world
//   Texture, FilterMode           RGBA8 pictures: pixels, read-back, PNG and JPEG
//   RenderTarget                  off-screen multisampled colour targets
//   PixelReadback                 a render target read back behind a fence, without a stall
//   LayerTiles, TilePyramid       a static layer shown through cached tiles while the camera moves
//   Font, Glyph, DecodeUtf8       distance-field glyph atlas from FreeType
//   TextLabel                     UTF-8 text fitted and centred in a box
//   VectorUpload                  meshes, textures and sprites from the vector facility's output
//   BuildVectorObjects            scene objects drawing a whole vector scene
//   RenderVectorScene             a whole SVG scene drawn into a picture (tools, tests)
//
// Draw order per camera: far to near along the view, then hierarchy order (a later
// object in the scene walk draws on top). Every object's vertices share one buffer, and a
// tint or visibility change rewrites only that object's colour stream (8 bytes a vertex),
// so thousands of objects cost a handful of draw calls and a camera move costs no upload.
#include "platform/gfx/Camera.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FramePacer.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/LayerTiles.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/PixelReadback.h"
#include "platform/gfx/RenderTarget.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/gfx/TextLabel.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TilePyramid.h"
#include "platform/gfx/VectorObjects.h"
#include "platform/gfx/VectorRender.h"
#include "platform/gfx/VectorUpload.h"
