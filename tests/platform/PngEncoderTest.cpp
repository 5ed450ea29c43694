/*
 * Reads single header fields of an encoded picture at their fixed offsets, and checks that an
 * image whose size and pixel data disagree gives no result.
 */
#include "platform/facilities/PngEncoder.h"

#include <gtest/gtest.h>

#include <array>

namespace tessarine {
namespace {

// PNG stores its numbers high byte first. The caller must make sure that at + 3 is still inside
// bytes.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24U) | (std::uint32_t{bytes[at + 1]} << 16U) | (std::uint32_t{bytes[at + 2]} << 8U) | bytes[at + 3];
}

TEST(PngEncoder, WritesAnEightBitRgbPictureOfTheImagesSize) {
  RgbImage image{3, 2, std::vector<std::uint8_t>(3 * 2 * 3, 200)};
  const auto png = encodePng(image);
  ASSERT_TRUE(png);
  const std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 8 signature bytes and a 25-byte IHDR chunk make 33, so the fixed offsets read below are in
  // range.
  ASSERT_GT(png->size(), 33U);
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png->begin()));
  EXPECT_EQ(bigEndian(*png, 16), 3U);  // IHDR width
  EXPECT_EQ(bigEndian(*png, 20), 2U);  // IHDR height
  EXPECT_EQ((*png)[24], 8);            // bit depth
  EXPECT_EQ((*png)[25], 2);            // colour type RGB, no alpha
}

TEST(PngEncoder, RefusesInconsistentImages) {
  EXPECT_FALSE(encodePng(RgbImage{0, 0, {}}));
  // A 2 x 2 RGB image needs 12 bytes, not 5.
  EXPECT_FALSE(encodePng(RgbImage{2, 2, std::vector<std::uint8_t>(5)}));
}

}  // namespace
}  // namespace tessarine
