#pragma once
// The whole road from a picture to an artwork of the game.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "artwork/ArtworkCompiler.h"
#include "platform/io/Image.h"

namespace imagetrace {

/// How many regions a typical photo is split into: about 150, 400 or 1,000.
enum class Detail { Low, Medium, High };

struct TraceOptions {
  int colours = 16;  ///< at most this many palette colours, 1..artwork::MAX_PALETTE
  Detail detail = Detail::Medium;
};

/// Told the fraction of the work done (0..1) now and then; answering false cancels the work.
using TraceProgress = std::function<bool(float done)>;

struct TracedPicture {
  std::string svg;  ///< a flat drawing, one path per region, regions sharing their borders; empty when cancelled
  int regions = 0;
  int colours = 0;
  bool cancelled = false;
};

/// Reduces the picture's colours, splits it into regions every one of which can be tapped once
/// compiled, and writes their shared borders as curves. Same picture and options, same text.
TracedPicture TracePicture(const platform::Image& picture, const TraceOptions& options, const TraceProgress& progress);

struct PictureArtwork {
  artwork::CompileResult artwork;  ///< the compiled artwork when `error` is empty
  std::string error;               ///< why the picture was refused; empty on success and on cancel
  bool cancelled = false;
  bool badInput = false;  ///< the error is about the file handed in, not about the work
  bool Ok() const { return error.empty() && !cancelled; }
};

/// Reads PNG, JPEG or SVG bytes (imagetrace::ReadPicture), traces the picture and compiles it
/// as artwork `id`.
PictureArtwork ArtworkFromPicture(std::span<const uint8_t> bytes, const std::string& id, const TraceOptions& options,
                                  const TraceProgress& progress);

}  // namespace imagetrace
