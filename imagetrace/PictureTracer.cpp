/*
 * Turns a decoded picture into a flat SVG drawing and, from file bytes, into a compiled artwork.
 * The picture is laid over white and scaled to a working size set by the detail level, then passes
 * through colour reduction, region merging and border tracing before it is written out as one path
 * per region. Region numbers tie the steps together: the label map, the colour list and the path
 * list share the same index. Progress is reported between steps, and a refusal there ends the work
 * with the result marked as cancelled.
 */
#include "imagetrace/PictureTracer.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkFormat.h"
#include "imagetrace/BorderTracer.h"
#include "imagetrace/ColourReduction.h"
#include "imagetrace/PictureInput.h"
#include "imagetrace/RegionMerger.h"

namespace imagetrace {
namespace {

// A picture longer than this many times its width (or the other way round) leaves no room
// across it for a region to tap.
constexpr int MAX_ASPECT = 20;

struct DetailSettings {
  int workSide;          ///< the picture is traced this many pixels along its longer side
  int regions;           ///< merge down to this many
  float minRadiusUnits;  ///< every region holds a disc this wide in view-box units (the compiler asks for 1.6)
  ReductionSettings reduction;
  TraceSettings trace;
};

DetailSettings SettingsFor(Detail detail, int colours) {
  switch (detail) {
    case Detail::Low:
      return {700, 150, 3.0f, {colours, 2, 3}, {4, 1.0}};
    case Detail::Medium:
      return {1100, 400, 2.2f, {colours, 1, 2}, {3, 0.8}};
    case Detail::High:
      return {1400, 1000, 1.9f, {colours, 1, 1}, {2, 0.6}};
  }
  // Reached only by a value outside the enum; the call goes one level deep, since Medium returns
  // above.
  return SettingsFor(Detail::Medium, colours);
}

// The picture over white, scaled to the working size, as 8-bit BGR.
cv::Mat WorkingPicture(const platform::Image& picture, int workSide) {
  cv::Mat bgr(picture.height, picture.width, CV_8UC3);
  const uint8_t* in = picture.pixels.data();
  for (int y = 0; y < picture.height; ++y) {
    cv::Vec3b* out = bgr.ptr<cv::Vec3b>(y);
    for (int x = 0; x < picture.width; ++x, in += 4) {
      const int a = in[3];
      // Blends each channel with white by its alpha and swaps RGBA to BGR; the 127 rounds to
      // nearest. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127.
      out[x] = {uint8_t((in[2] * a + 255 * (255 - a) + 127) / 255), uint8_t((in[1] * a + 255 * (255 - a) + 127) / 255),
                uint8_t((in[0] * a + 255 * (255 - a) + 127) / 255)};
    }
  }
  const double scale = double(workSide) / std::max(picture.width, picture.height);
  // A 2000 x 1000 picture at a working side of 1100 becomes 1100 x 550. The floor of 1 keeps a
  // very thin picture from rounding to an empty size.
  const cv::Size size(std::max(1, int(std::lround(picture.width * scale))),
                      std::max(1, int(std::lround(picture.height * scale))));
  if (size == bgr.size()) return bgr;
  cv::Mat work;
  // Area averaging when shrinking takes in every source pixel, so fine detail doesn't alias into
  // specks that would become regions.
  cv::resize(bgr, work, size, 0, 0, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
  return work;
}

// Black, white and magenta mean something else to the game (line colour, paper, label
// marker): a picture's own are moved one step, so that every region keeps a number.
cv::Vec3b PaletteSafe(const cv::Vec3b& c) {
  if (c == cv::Vec3b(0, 0, 0)) return {1, 1, 1};
  if (c == cv::Vec3b(255, 255, 255)) return {254, 254, 254};
  if (c == cv::Vec3b(255, 0, 255)) return {254, 0, 255};
  return c;
}

std::string Hex(cv::Vec3b c) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string s = "#";
  for (int k = 0; k < 3; ++k) s += DIGITS[c[k] >> 4], s += DIGITS[c[k] & 15];
  return s;
}

std::string WriteDrawing(const RegionMap& map, const ReducedColours& colours, const std::vector<std::string>& paths) {
  // Colours numbered by how much of the picture they cover, the regions of each in reading order.
  std::vector<int64_t> cover(colours.rgb.size(), 0);
  std::vector<int> area(map.colour.size(), 0);
  for (int y = 0; y < map.labels.rows; ++y) {
    const int* row = map.labels.ptr<int>(y);
    for (int x = 0; x < map.labels.cols; ++x) ++area[size_t(row[x])];
  }
  for (size_t r = 0; r < map.colour.size(); ++r) cover[size_t(map.colour[r])] += area[r];
  std::vector<int> rank(cover.size());
  std::vector<int> byCover(cover.size());
  std::iota(byCover.begin(), byCover.end(), 0);
  std::stable_sort(byCover.begin(), byCover.end(), [&](int a, int b) { return cover[size_t(a)] > cover[size_t(b)]; });
  // Inverts byCover, from position-to-colour into colour-to-position. Covers of 10, 50 and 30 give
  // byCover 1, 2, 0 and rank 2, 0, 1.
  for (size_t i = 0; i < byCover.size(); ++i) rank[size_t(byCover[i])] = int(i);
  std::vector<int> order(map.colour.size());
  std::iota(order.begin(), order.end(), 0);
  // The sort must be stable: regions arrive in raster order of their first pixel, and that order
  // has to survive within each colour.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return rank[size_t(map.colour[size_t(a)])] < rank[size_t(map.colour[size_t(b)])];
  });
  const std::string w = std::to_string(map.labels.cols), h = std::to_string(map.labels.rows);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w +
                    "\" height=\"" + h + "\">\n";
  for (int r : order) {
    if (paths[size_t(r)].empty()) continue;
    svg += "<path fill=\"" + Hex(PaletteSafe(colours.rgb[size_t(map.colour[size_t(r)])])) +
           "\" fill-rule=\"evenodd\" d=\"" + paths[size_t(r)] + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace

TracedPicture TracePicture(const platform::Image& picture, const TraceOptions& options, const TraceProgress& progress) {
  TracedPicture out;
  // Once progress has answered false, out.cancelled stays set and progress isn't called again
  // through here. Without a callback the work can't be cancelled.
  auto report = [&](float done) {
    if (progress && !progress(done)) out.cancelled = true;
    return !out.cancelled;
  };
  // Leaves svg empty without setting cancelled, which ArtworkFromPicture reports as a picture with
  // no pixels.
  if (picture.Empty() || picture.pixels.size() < size_t(picture.width) * size_t(picture.height) * 4) return out;
  const DetailSettings settings = SettingsFor(options.detail, std::clamp(options.colours, 1, artwork::MAX_PALETTE));
  const cv::Mat work = WorkingPicture(picture, settings.workSide);
  if (!report(0.15f)) return out;
  const ReducedColours colours = ReduceColours(work, settings.reduction);
  if (!report(0.45f)) return out;
  const float pixelsPerUnit = float(std::max(work.cols, work.rows)) / artwork::VIEW_BOX_SIZE;
  const float minRadius = settings.minRadiusUnits * pixelsPerUnit;
  // The least area is twice that of the smallest disc allowed, so a region that barely holds the
  // disc is still merged. A radius of 5 pixels asks for about 157 pixels.
  const MergeSettings merge{settings.regions, minRadius, 2 * 3.14159f * minRadius * minRadius};
  const RegionMap map = MergeRegions(colours.index, colours.lab, merge, [&] { return report(0.5f); });
  // A cancelled merge returns an empty map, so the flag must be tested before the map is used.
  // Testing it first also spares the callback another call.
  if (out.cancelled || !report(0.7f)) return out;
  const std::vector<std::string> paths = TraceBorders(map.labels, int(map.colour.size()), settings.trace);
  if (!report(0.8f)) return out;
  out.svg = WriteDrawing(map, colours, paths);
  out.regions = int(map.colour.size());
  // Counts the colours that regions still use, as merging can leave palette entries without a
  // region.
  std::vector<int> used(map.colour);
  std::sort(used.begin(), used.end());
  out.colours = int(std::unique(used.begin(), used.end()) - used.begin());
  return out;
}

PictureArtwork ArtworkFromPicture(std::span<const uint8_t> bytes, const std::string& id, const TraceOptions& options,
                                  const TraceProgress& progress) {
  PictureArtwork out;
  // Only workSide is used here, so that an SVG is drawn at the size it will be traced at;
  // TracePicture builds its own settings with the colour count clamped.
  const DetailSettings settings = SettingsFor(options.detail, options.colours);
  PictureRead read = ReadPicture(bytes, settings.workSide);
  if (!read.Ok()) {
    out.error = read.error;
    out.badInput = true;
    return out;
  }
  const int shortSide = std::min(read.image.width, read.image.height);
  const int longSide = std::max(read.image.width, read.image.height);
  // Multiplying instead of dividing keeps the limit exact: 2000 x 100 passes, 2001 x 100 is
  // refused.
  if (int64_t(longSide) > int64_t(MAX_ASPECT) * shortSide) {
    out.error = "the picture is " + std::to_string(read.image.width) + " x " + std::to_string(read.image.height) +
                " pixels, more than " + std::to_string(MAX_ASPECT) + " times as long as it is wide";
    out.badInput = true;
    return out;
  }
  const TracedPicture traced = TracePicture(read.image, options, progress);
  // Frees the decoded pixels before compiling, which needs only the SVG text.
  read.image = {};
  if (traced.cancelled) {
    out.cancelled = true;
    return out;
  }
  if (traced.svg.empty()) {
    out.error = "the picture has no pixels to trace";
    out.badInput = true;
    return out;
  }
  artwork::CompileOptions compile;
  compile.id = id;
  out.artwork = artwork::CompileArtwork(traced.svg, compile);
  if (!out.artwork.Ok()) out.error = "the traced picture could not be compiled: " + out.artwork.error;
  // A cancel at this last report drops even a finished artwork or a compile error, so a cancelled
  // result carries neither.
  if (progress && !progress(1.0f)) {
    out = PictureArtwork{};
    out.cancelled = true;
  }
  return out;
}

}  // namespace imagetrace
