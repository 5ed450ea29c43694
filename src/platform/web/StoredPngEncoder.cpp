// The PNG writer of the web build, where there is no libpng: the same 8-bit RGB pictures, with the
// image data in stored (uncompressed) deflate blocks. The page compresses nothing it shares, so the
// file is larger than the desktop's, but any PNG reader opens it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/facilities/PngEncoder.h"

namespace tessarine {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::array<std::uint32_t, 256>& crcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> values{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      values[n] = c;
    }
    return values;
  }();
  return table;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t crcStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = crcStart; i < out.size(); ++i) crc = crcTable()[(crc ^ out[i]) & 0xFFU] ^ (crc >> 8);
  putBigEndian(out, crc ^ 0xFFFFFFFFU);
}

// A zlib stream of stored blocks of at most 65,535 bytes each, with its Adler-32 check.
Bytes storedZlib(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
    out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset), raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  if (image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height)) return std::nullopt;

  Bytes raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int row = 0; row < image.height; ++row) {
    raw.push_back(0);  // no filter
    const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row));
    raw.insert(raw.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
  }
  Bytes header;
  putBigEndian(header, static_cast<std::uint32_t>(image.width));
  putBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", storedZlib(raw));
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace tessarine
