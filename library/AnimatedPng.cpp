/*
 * Encodes RGB frames into an animated PNG and decodes such files back into full pictures. When
 * writing, AddFrame compares each picture with the one before, packs the changed rectangle and
 * appends its control and data chunks to `body`; Finish wraps that in signature, header and frame
 * count without altering the writer, so frames can still be added afterwards. When reading, chunks
 * are taken in file order: a frame's data is collected until the next control chunk or the end,
 * then drawn onto one canvas that is copied out for each frame.
 */
#include "library/AnimatedPng.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {
constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Most significant byte first, as PNG stores its numbers: 1000 goes out as 00 00 03 E8.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
uint32_t Get32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The length counts the data alone, but the CRC covers type and data, so `start` is taken after
// the length has been written. `type` must point to at least four characters.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

/// The rectangle's rows, each after filter byte 0, deflated.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& rgb, int width, int x, int y, int w, int h) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(h) * (static_cast<size_t>(w) * 3 + 1));
  for (int row = y; row < y + h; ++row) {
    raw.push_back(0);
    const uint8_t* p = rgb.data() + (static_cast<size_t>(row) * width + x) * 3;
    raw.insert(raw.end(), p, p + static_cast<size_t>(w) * 3);
  }
  // compressBound gives the worst case to allocate for; compress2 then sets `size` to the bytes
  // really used, and the buffer is cut to that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(size);
  return packed;
}

// `raw` must arrive sized to the expected byte count. The stream has to fill it exactly: one that
// ends early or holds more than that fails.
bool Inflate(const std::vector<uint8_t>& packed, std::vector<uint8_t>& raw) {
  uLongf size = static_cast<uLongf>(raw.size());
  return uncompress(raw.data(), &size, packed.data(), static_cast<uLong>(packed.size())) == Z_OK && size == raw.size();
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and b is returned.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

/// Undoes the row filters of a w x h RGB rectangle in place; false for an unknown filter.
bool Unfilter(std::vector<uint8_t>& raw, int w, int h, std::vector<uint8_t>& out) {
  // Rows in `raw` are one byte longer than this because of their leading filter byte; rows in
  // `out` are not.
  const size_t stride = static_cast<size_t>(w) * 3;
  out.assign(stride * h, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* row = &out[y * stride];
    const uint8_t* up = y > 0 ? &out[(y - 1) * stride] : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // Neighbours come from bytes already restored, three back for the same colour channel.
      // Outside the rectangle they count as 0.
      const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = (up && i >= 3) ? up[i - 3] : 0;
      switch (filter) {
        case 0:
          row[i] = in[i];
          break;
        case 1:
          row[i] = static_cast<uint8_t>(in[i] + a);
          break;
        case 2:
          row[i] = static_cast<uint8_t>(in[i] + b);
          break;
        case 3:
          // The sum is formed as int, so it does not wrap before halving: 200 and 100 give 150.
          row[i] = static_cast<uint8_t>(in[i] + (a + b) / 2);
          break;
        case 4:
          row[i] = static_cast<uint8_t>(in[i] + Paeth(a, b, c));
          break;
        default:
          return false;
      }
    }
  }
  return true;
}
}  // namespace

AnimatedPngWriter::AnimatedPngWriter(int w, int h) : width(std::max(1, w)), height(std::max(1, h)) {}

void AnimatedPngWriter::Chunk(const char* type, const std::vector<uint8_t>& data) { AppendChunk(body, type, data); }

bool AnimatedPngWriter::AddFrame(const std::vector<uint8_t>& rgb, float delaySeconds) {
  if (rgb.size() != static_cast<size_t>(width) * height * 3) return false;
  // The rectangle that differs from the frame before (the whole picture for the first).
  int x0 = 0, y0 = 0, x1 = width - 1, y1 = height - 1;
  if (!previous.empty()) {
    // Starts inside out, so the first differing pixel sets all four edges, and an x1 still at -1
    // means that no pixel differed.
    x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        if (std::memcmp(&rgb[at], &previous[at], 3) == 0) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing changed: one pixel rewritten as it was
  }
  // Both edges are inclusive: differences at (2, 5) and (7, 3) give x 2..7 and y 3..5, a rectangle
  // of 6 x 3.
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<uint8_t> control;
  // Control and fdAT chunks share one running number. The first frame takes 0, the second 1 and 2,
  // the third 3 and 4; IDAT carries none.
  Put32(control, sequence++);
  Put32(control, static_cast<uint32_t>(w));
  Put32(control, static_cast<uint32_t>(h));
  Put32(control, static_cast<uint32_t>(x0));
  Put32(control, static_cast<uint32_t>(y0));
  // The delay is a fraction over 1000, so 0.04 s is stored as 40. Its 16 bits end at 65.535 s;
  // longer delays are cut to that and negative ones become 0.
  Put16(control, static_cast<uint16_t>(std::clamp(std::lround(delaySeconds * 1000), 0L, 65535L)));
  Put16(control, 1000);
  control.push_back(0);  // dispose: none, the next frame draws over this one
  control.push_back(0);  // blend: source
  Chunk("fcTL", control);
  const std::vector<uint8_t> packed = Deflate(rgb, width, x0, y0, w, h);
  if (frames == 0) {
    Chunk("IDAT", packed);
  } else {
    std::vector<uint8_t> data;
    Put32(data, sequence++);
    data.insert(data.end(), packed.begin(), packed.end());
    Chunk("fdAT", data);
  }
  previous = rgb;
  ++frames;
  return true;
}

std::vector<uint8_t> AnimatedPngWriter::Finish() const {
  if (frames == 0) return {};
  std::vector<uint8_t> out(SIGNATURE, SIGNATURE + 8);
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  AppendChunk(out, "IHDR", header);
  std::vector<uint8_t> animation;
  // The count has to stand ahead of the image data but is known only now, which is why the frames'
  // chunks wait in `body`.
  Put32(animation, static_cast<uint32_t>(frames));
  Put32(animation, 0);  // loops forever
  AppendChunk(out, "acTL", animation);
  out.insert(out.end(), body.begin(), body.end());
  AppendChunk(out, "IEND", {});
  return out;
}

std::optional<AnimatedPng> DecodeAnimatedPng(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) return std::nullopt;
  AnimatedPng png;
  std::vector<uint8_t> canvas;
  // The frame whose control chunk has been read and whose compressed data is still being gathered.
  struct Pending {
    int w = 0, h = 0, x = 0, y = 0;
    float delay = 0;
    std::vector<uint8_t> data;
    bool open = false;
  } frame;
  // Completes the gathered frame. The canvas is not cleared in between, so pixels outside the
  // rectangle carry over from the frame before. With no frame open it succeeds and does nothing,
  // which the first control chunk relies on.
  auto flush = [&]() -> bool {
    if (!frame.open) return true;
    frame.open = false;
    std::vector<uint8_t> raw(static_cast<size_t>(frame.h) * (static_cast<size_t>(frame.w) * 3 + 1)), pixels;
    if (!Inflate(frame.data, raw) || !Unfilter(raw, frame.w, frame.h, pixels)) return false;
    for (int row = 0; row < frame.h; ++row)
      std::memcpy(&canvas[(static_cast<size_t>(frame.y + row) * png.width + frame.x) * 3],
                  &pixels[static_cast<size_t>(row) * frame.w * 3], static_cast<size_t>(frame.w) * 3);
    png.frames.push_back(canvas);
    png.delays.push_back(frame.delay);
    return true;
  };
  // Length, type and CRC take 12 bytes even when a chunk has no data.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = Get32(&bytes[at]);
    if (at + 12 + length > bytes.size()) return std::nullopt;
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    const uint8_t* data = &bytes[at + 8];
    if (crc32(0, &bytes[at + 4], length + 4) != Get32(data + length)) return std::nullopt;
    if (type == "IHDR") {
      if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return std::nullopt;
      png.width = static_cast<int>(Get32(data));
      png.height = static_cast<int>(Get32(data + 4));
      // The limit keeps the canvas, and each frame copied from it, to at most 4096 * 4096 * 3
      // bytes, 48 MiB.
      if (png.width <= 0 || png.height <= 0 || png.width > 4096 || png.height > 4096) return std::nullopt;
      canvas.assign(static_cast<size_t>(png.width) * png.height * 3, 0);
    } else if (type == "fcTL") {
      if (length != 26 || !flush()) return std::nullopt;
      frame = {};
      frame.w = static_cast<int>(Get32(data + 4));
      frame.h = static_cast<int>(Get32(data + 8));
      frame.x = static_cast<int>(Get32(data + 12));
      frame.y = static_cast<int>(Get32(data + 16));
      const int num = (data[20] << 8) | data[21], den = (data[22] << 8) | data[23];
      // A denominator of 0 stands for 100, as the APNG format defines: 5 over 0 is 0.05 s.
      frame.delay = static_cast<float>(num) / static_cast<float>(den ? den : 100);
      if (frame.w <= 0 || frame.h <= 0 || frame.x + frame.w > png.width || frame.y + frame.h > png.height)
        return std::nullopt;
      frame.open = true;
    } else if (type == "IDAT" && frame.open) {
      // Data may be split over several chunks, so it is appended. An IDAT before any control chunk
      // belongs to no frame and is passed over.
      frame.data.insert(frame.data.end(), data, data + length);
    } else if (type == "fdAT" && frame.open && length >= 4) {
      // The first four bytes are the sequence number, which is skipped without being checked.
      frame.data.insert(frame.data.end(), data + 4, data + length);
    } else if (type == "IEND") {
      if (!flush()) return std::nullopt;
      return png.frames.empty() ? std::nullopt : std::optional<AnimatedPng>(std::move(png));
    }
    // Chunks of other types, acTL among them, are stepped over; the number of frames follows from
    // those decoded.
    at += 12 + length;
  }
  // The chunks ran out before IEND: a file cut short gives nothing, even if some frames were
  // complete.
  return std::nullopt;
}
