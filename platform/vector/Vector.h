#pragma once
// platform/vector: SVG text -> scene graph -> triangles -> mesh and sprite data.
// No GL, no SDL: everything here is plain data for the renderer to upload.
//
//   VectorScene.h   the scene graph: VectorNode, VectorShape, VectorFill, GradientFill,
//                   VectorStroke, PathProperties, BezierContour (with how segments are counted)
//   Affine.h        2-D affine transforms on Mat3 (translate, scale, rotate, skew, apply)
//   SvgParser.h     ParseSvg(text, SvgParseOptions) -> VectorScene; SvgLimits
//   Tessellation.h  TessellationOptions (Low, Normal, High presets), TessellateScene ->
//                   VectorGeometry per fill and stroke, FlattenContour
//   Crossings.h     CountCrossings(rings), MAX_FILL_CROSSINGS: fills tangled past it are refused
//   VectorMesh.h    FillMesh(geometry, svgUnitsPerWorldUnit, flipY) -> VectorMesh;
//                   SVG_UNITS_PER_WORLD_UNIT, the drawing scale (100)
//   VectorSprite.h  BuildSprite(geometry, svgUnitsPerWorldUnit, pivot, gradientResolution,
//                   flipY) -> VectorSprite (rect, mesh, RgbaImage texture); BuildGradientImage
//   GradientAtlas.h BuildAtlasMesh(geometry, svgUnitsPerWorldUnit, flipY, pixelsPerUnit) -> one
//                   mesh and one texture for a whole drawing, gradients sized to their pixels
//   SoftwareRaster.h RasterizeVectorGeometry(geometry, viewBox, width, height) -> RgbaImage:
//                   a whole drawing drawn on the CPU, sampled as the GL renderer samples it
//
// Typical use (one region):
//   VectorScene scene = ParseSvg(text);
//   auto one = VectorNode::Single(shape, node.transform);
//   auto geometry = TessellateScene(*one, TessellationOptions::High());
//   VectorMesh mesh = FillMesh(geometry, SVG_UNITS_PER_WORLD_UNIT, false);
//   VectorSprite sprite = BuildSprite(geometry, SVG_UNITS_PER_WORLD_UNIT, {0.5f, 0.5f}, 128, true);  // gradients
#include "platform/vector/Affine.h"
#include "platform/vector/Crossings.h"
#include "platform/vector/GradientAtlas.h"
#include "platform/vector/SoftwareRaster.h"
#include "platform/vector/SvgParser.h"
#include "platform/vector/Tessellation.h"
#include "platform/vector/VectorMesh.h"
#include "platform/vector/VectorScene.h"
#include "platform/vector/VectorSprite.h"
