#pragma once
// imagetrace: a photo, a scan or a flat drawing turned into a colour-by-number artwork.
//
//   PictureInput     bytes of a PNG, JPEG or SVG file -> an RGBA picture, or one clear reason
//   SvgRasterizer    a parsed drawing -> an RGBA picture, on the CPU
//   ColourReduction  picture -> a few colours chosen in CIELAB, one colour index per pixel
//   RegionMerger     colour indices -> regions that can be tapped, merged down to a count
//   BorderTracer     region map -> shared borders, smoothed into curves -> a flat drawing
//   PictureTracer    the whole road: TracePicture (picture -> flat drawing) and
//                    ArtworkFromPicture (file bytes -> compiled artwork)
//
// Everything is plain data on the calling thread: the game may run it on a worker thread.
// Long steps report progress through a callback that can also cancel them.
#include "imagetrace/PictureInput.h"
#include "imagetrace/PictureTracer.h"
