/*
 * Turns an RgbImage into PNG bytes in memory: libpng hands its output to appendBytes, which grows
 * the vector that encodePng returns. The image is checked before libpng is set up, so that each
 * row pointer passed on stays within the pixels.
 */
#include "platform/facilities/PngEncoder.h"

#include <png.h>

#include <cstddef>

namespace tessarine {

namespace {

// The io pointer is the output vector that encodePng registered with png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Given a null flush function, libpng would use its own, which takes the io pointer for a FILE.
void flushNothing(png_structp) {}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& image) {
  const auto rowBytes = static_cast<std::size_t>(image.width) * 3;
  // A 2 by 2 image must hold exactly 12 bytes, as rows carry no padding.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height))
    return std::nullopt;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> out;
  // libpng reports errors by jumping back here; nothing with a destructor lives between here and there.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::nullopt;
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < image.height; ++row) {
    png_write_row(png, const_cast<png_bytep>(image.pixels.data() + rowBytes * static_cast<std::size_t>(row)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace tessarine
