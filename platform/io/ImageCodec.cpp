/*
 * Encodes RGBA pictures as PNG and decodes PNG and JPEG into them, reporting failure as an empty
 * result and a log line. Decode tells the formats apart by their first bytes; each decoder then
 * checks the input size, reads the header, checks the dimensions and only after that allocates
 * pixels. libpng's writer and libjpeg leave on errors through longjmp, so their callbacks store a
 * message in a struct that outlives the jump, and the setjmp branch cleans up. PNG decoding uses
 * libpng's simplified interface, which returns its errors instead.
 */
#include "platform/io/ImageCodec.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <cstdio>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr int MAX_JPEG_SCANS = 256;
constexpr int PNG_COMPRESSION_LEVEL = 3;
constexpr int PNG_FILTERS = PNG_ALL_FILTERS;

// The sides come in as 64-bit values, so a PNG's unsigned 32-bit width stays positive and the
// product cannot overflow. Both limits count: 16384 x 4096 is exactly 64 Mpixel and passes, 16384
// x 4097 does not, though each side is allowed.
bool WithinLimits(const char* kind, int64_t width, int64_t height) {
  if (width > 0 && height > 0 && width <= ImageCodec::MAX_SIDE && height <= ImageCodec::MAX_SIDE &&
      width * height <= ImageCodec::MAX_PIXELS)
    return true;
  Log::Error(std::string("Refused ") + kind + " image of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels: outside the limit of " + std::to_string(ImageCodec::MAX_SIDE) + " per side and 64 Mpixel");
  return false;
}

bool InputWithinLimit(const char* kind, size_t size) {
  if (size <= ImageCodec::MAX_INPUT_BYTES) return true;
  Log::Error(std::string("Refused ") + kind + " data of " + std::to_string(size) + " bytes: too large");
  return false;
}

// `manager` must stay the first member: libjpeg hands back only a pointer to it, and the callbacks
// cast that pointer to the whole struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool refuseDamaged = false;
};

// libjpeg requires that this never returns, and its default handler would end the process. The
// text is formatted before the jump, while the decoder's state is still there.
[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}

// Level -1 is the decoder's report of damaged or missing data, which it then papers over.
void JpegMessage(j_common_ptr info, int level) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  if (level >= 0 || !error->refuseDamaged) return;
  std::snprintf(error->message, sizeof error->message, "the data is damaged or ends early");
  std::longjmp(error->jump, 1);
}

// Progressive files can repeat scans without end; a real picture needs a handful.
void JpegProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > MAX_JPEG_SCANS) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::snprintf(error->message, sizeof error->message, "more than %d scans", MAX_JPEG_SCANS);
    std::longjmp(error->jump, 1);
  }
}

// Encoding runs once, straight into memory: libpng's simplified writer can only size its
// output by encoding it a first time.
struct PngWriter {
  std::vector<uint8_t> bytes;
  std::string error;
};

void PngWrite(png_structp png, png_bytep data, size_t length) {
  auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
  writer->bytes.insert(writer->bytes.end(), data, data + length);
}

// Nothing to flush in memory, but the function must exist: given a null one, libpng falls back to
// a default that treats the io pointer as a FILE.
void PngFlush(png_structp) {}

// libpng must not be returned to after an error; the message goes into the writer, which outlives
// the jump back into WritePng.
[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
  static_cast<PngWriter*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void PngIgnore(png_structp, png_const_charp) {}

bool Opaque(const Image& image) {
  for (size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

// An opaque image is written without its alpha bytes (a quarter less to compress); it
// decodes to the same pixels. Fast zlib settings: these files are thumbnails, screenshots
// and shared pictures, written while the player waits.
bool WritePng(const Image& image, bool opaque, PngWriter& writer) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, PngFail, PngIgnore);
  if (!png) {
    writer.error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 on the way in; a later libpng error comes back here through PngFail, and one
  // cleanup serves both cases. When creating the info struct fails, no message has been stored,
  // hence the default text.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (writer.error.empty()) writer.error = "out of memory";
    return false;
  }
  png_set_write_fn(png, &writer, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, PNG_COMPRESSION_LEVEL);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTERS);
  png_write_info(png, info);
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows keep their alpha byte: skip it
  const size_t stride = size_t(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(image.pixels.data() + size_t(y) * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

std::vector<uint8_t> ImageCodec::EncodePng(const Image& image) {
  // Rows are read by stride without further checks, so the buffer must match the dimensions
  // exactly: 2 x 3 pixels need 24 bytes.
  if (image.Empty() || image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
    Log::Error("Cannot encode a PNG of an empty or inconsistent image");
    return {};
  }
  PngWriter writer;
  // Flat-colour pictures compress to a few percent of their pixels.
  writer.bytes.reserve(std::min<size_t>(image.pixels.size() / 8 + 1024, size_t(64) << 20));
  if (!WritePng(image, Opaque(image), writer)) {
    Log::Error("Could not encode a PNG: " + writer.error);
    return {};
  }
  return std::move(writer.bytes);
}

Image ImageCodec::DecodePng(std::span<const uint8_t> bytes) {
  if (!InputWithinLimit("PNG", bytes.size())) return {};
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    Log::Error(std::string("Could not read a PNG: ") + png.message);
    png_image_free(&png);
    return {};
  }
  if (!WithinLimits("PNG", png.width, png.height)) {
    png_image_free(&png);
    return {};
  }
  png.format = PNG_FORMAT_RGBA;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    Log::Error(std::string("Could not read a PNG: ") + png.message);
    png_image_free(&png);
    return {};
  }
  // No free on this path: png_image_finish_read has already released the reader's state.
  return image;
}

Image ImageCodec::DecodeJpeg(std::span<const uint8_t> bytes, bool refuseDamaged) {
  if (!InputWithinLimit("JPEG", bytes.size())) return {};
  // Everything with a destructor lives outside the jump's reach.
  Image image;
  jpeg_decompress_struct info{};
  JpegError error{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegMessage;
  error.refuseDamaged = refuseDamaged;
  // `info` was zeroed, so destroying it works even when the error came from jpeg_create_decompress
  // itself.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    Log::Error(std::string("Could not read a JPEG: ") + error.message);
    return {};
  }
  jpeg_create_decompress(&info);
  // Set only now, since jpeg_create_decompress clears the struct apart from the error manager and
  // client data.
  progress.progress_monitor = JpegProgress;
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!WithinLimits("JPEG", info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but offers no CMYK to RGB step, so those files are converted by
  // hand below; the others come out as RGBA with alpha 255.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.pixels.data() + size_t(info.output_scanline) * size_t(image.width) * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  const bool adobeInverted = info.saw_Adobe_marker;
  jpeg_destroy_decompress(&info);
  if (cmyk) {
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
      uint8_t* p = &image.pixels[i];
      // Files with an Adobe marker are taken as inverted, 255 meaning no ink; the others are
      // flipped to that form first. Stored 200 with black 128 gives 200 * 128 / 255 = 100, as does
      // 55 with black 127 in a file without the marker.
      const int k = adobeInverted ? p[3] : 255 - p[3];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((adobeInverted ? p[c] : 255 - p[c]) * k / 255);
      p[3] = 255;
    }
  }
  return image;
}

Image ImageCodec::Decode(std::span<const uint8_t> bytes, bool refuseDamaged) {
  static constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0) return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return DecodeJpeg(bytes, refuseDamaged);
  Log::Error("Could not read an image: neither PNG nor JPEG");
  return {};
}

}  // namespace platform
