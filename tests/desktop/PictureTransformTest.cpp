// The processor's drawing of scaled and turned pictures, where the window has no GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/desktop/PictureTransform.h"

namespace tessarine {
namespace {

constexpr std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}
std::uint32_t alphaOf(std::uint32_t pixel) { return pixel >> 24; }
std::uint32_t redOf(std::uint32_t pixel) { return (pixel >> 16) & 0xFF; }
std::uint32_t greenOf(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }
std::uint32_t blueOf(std::uint32_t pixel) { return pixel & 0xFF; }

PremultipliedPicture pictureOf(const std::vector<std::uint32_t>& straightPixels, int width) {
  const int height = static_cast<int>(straightPixels.size()) / width;
  return premultiply(straightPixels.data(), width, height, width * 4);
}

// A block of window pixels to draw into.
struct Window {
  Window(int left, int top, int width, int height)
      : pixels(static_cast<std::size_t>(width * height), 0xDEADBEEFU), block{pixels.data(), width, left, top, width, height} {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>((y - block.top) * block.width + (x - block.left))]; }
  std::vector<std::uint32_t> pixels;
  PixelBlock block;
};

constexpr std::uint32_t kA = argb(255, 200, 0, 0);
constexpr std::uint32_t kB = argb(255, 0, 200, 0);
constexpr std::uint32_t kC = argb(255, 0, 0, 200);
constexpr std::uint32_t kD = argb(255, 200, 200, 200);

struct QuarterTurn {
  double clockwiseDegrees;
  std::vector<std::uint32_t> shown;  // the 2 x 2 window block, row by row
};

class AQuarterTurn : public ::testing::TestWithParam<QuarterTurn> {};

// A picture shown at its own size and turned by quarter turns moves its pixels one for one, clockwise
// on screen (y down): A B / C D turned a quarter clockwise shows C A / D B.
TEST_P(AQuarterTurn, MovesEveryPixelWhole) {
  const PremultipliedPicture picture = pictureOf({kA, kB, kC, kD}, 2);
  Window window(10, 20, 2, 2);
  EXPECT_TRUE(drawTransformed(picture, {11.0F, 21.0F, 2.0F, 2.0F, GetParam().clockwiseDegrees}, {}, window.block));
  EXPECT_EQ(window.pixels, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(ClockwiseOnScreen, AQuarterTurn,
                         ::testing::Values(QuarterTurn{0.0, {kA, kB, kC, kD}}, QuarterTurn{90.0, {kC, kA, kD, kB}},
                                           QuarterTurn{180.0, {kD, kC, kB, kA}}, QuarterTurn{270.0, {kB, kD, kA, kC}},
                                           QuarterTurn{-90.0, {kB, kD, kA, kC}}));

// The game's backgrounds: a small raster shown far larger and turned. Inside it the colour is the
// picture's own; beyond it (and the half of one of its pixels, 5 window pixels here, over which its
// edge fades) the block is transparent, and then it cannot be copied without blending.
TEST(DrawTransformed, ScalesAndTurnsAPictureAndLeavesTheRestTransparent) {
  const std::uint32_t teal = argb(255, 20, 120, 140);
  const PremultipliedPicture picture = pictureOf(std::vector<std::uint32_t>(16, teal), 4);
  const PicturePlacement placement{50.0F, 50.0F, 40.0F, 40.0F, 30.0};
  Window whole(0, 0, 100, 100);
  EXPECT_FALSE(drawTransformed(picture, placement, {}, whole.block));
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const double distance = std::hypot(x + 0.5 - 50.0, y + 0.5 - 50.0);
      if (distance < 14.0) {
        EXPECT_EQ(whole.at(x, y), teal) << x << ", " << y;
      } else if (distance > 35.0) {
        EXPECT_EQ(whole.at(x, y), 0U) << x << ", " << y;
      }
    }
  }
  // A 30-degree turn: the square's corner that was at the top right now points 75 degrees clockwise
  // from straight up; turned the other way, that point would be in its fading edge.
  const double corner = 30.0 * std::numbers::pi / 180.0 + std::numbers::pi / 4.0;
  const auto along = [&](double radians, double distance) {
    return whole.at(50 + static_cast<int>(distance * std::sin(radians)), 50 - static_cast<int>(distance * std::cos(radians)));
  };
  EXPECT_EQ(alphaOf(along(corner, 19.0)), 255U);
  Window inside(40, 40, 20, 20);
  EXPECT_TRUE(drawTransformed(picture, placement, {}, inside.block));
}

// Filtering across a transparent rim blends premultiplied colours: an antialiased grey edge fades in
// alpha and stays grey, whatever colour the invisible pixels beyond it hold (here white).
TEST(DrawTransformed, FadesEdgesWithoutChangingTheirColour) {
  const std::uint32_t grey = argb(255, 128, 128, 128);
  std::vector<std::uint32_t> ringed(16, argb(0, 255, 255, 255));
  for (int index : {5, 6, 9, 10}) ringed[static_cast<std::size_t>(index)] = grey;
  Window window(0, 0, 32, 32);
  drawTransformed(pictureOf(ringed, 4), {16.0F, 16.0F, 32.0F, 32.0F, 0.0}, {}, window.block);
  unpremultiply(window.pixels.data(), 32, 32, 32);
  int partlyCovered = 0;
  for (std::uint32_t pixel : window.pixels) {
    if (alphaOf(pixel) == 0) {
      EXPECT_EQ(pixel, 0U);
    } else if (alphaOf(pixel) < 255 && alphaOf(pixel) >= 64) {  // fainter ones round to fewer steps
      ++partlyCovered;
      EXPECT_NEAR(static_cast<int>(redOf(pixel)), 128, 4);
      EXPECT_NEAR(static_cast<int>(blueOf(pixel)), 128, 4);
    }
  }
  EXPECT_GT(partlyCovered, 0);
}

TEST(DrawTransformed, TintsColourAndAlpha) {
  const PremultipliedPicture picture = pictureOf(std::vector<std::uint32_t>(4, argb(255, 255, 255, 255)), 2);
  Window window(0, 0, 2, 2);
  EXPECT_FALSE(drawTransformed(picture, {1.0F, 1.0F, 2.0F, 2.0F, 0.0}, {255, 128, 0, 128}, window.block));
  unpremultiply(window.pixels.data(), 2, 2, 2);
  for (std::uint32_t pixel : window.pixels) {
    EXPECT_NEAR(static_cast<int>(alphaOf(pixel)), 128, 1);
    EXPECT_NEAR(static_cast<int>(redOf(pixel)), 255, 1);
    EXPECT_NEAR(static_cast<int>(greenOf(pixel)), 128, 2);
    EXPECT_EQ(blueOf(pixel), 0U);
  }
}

// Pictures composed over one another, as a starburst over the background: what shows through is what
// the picture's coverage leaves.
TEST(DrawTransformed, LaysPicturesOverWhatIsBelow) {
  const std::uint32_t below = argb(255, 0, 0, 200);
  Window window(0, 0, 4, 1);
  std::fill(window.pixels.begin(), window.pixels.end(), below);
  // Half-covering red, premultiplied, over the two pixels on the left only.
  drawTransformedOver(pictureOf({argb(128, 255, 0, 0), argb(128, 255, 0, 0)}, 2), {1.0F, 0.5F, 2.0F, 1.0F, 0.0}, {}, window.block);
  EXPECT_EQ(window.pixels[0], argb(255, 128, 0, 100));
  EXPECT_EQ(window.pixels[1], argb(255, 128, 0, 100));
  EXPECT_EQ(window.pixels[2], below);
  EXPECT_EQ(window.pixels[3], below);
}

// A frame composed from the top down, as under the still layer: what is already opaque is left as it
// is, and a colour beneath everything makes the frame opaque.
TEST(DrawTransformed, ComposesFromTheTopDown) {
  Window window(0, 0, 4, 1);
  window.pixels = {0U, argb(255, 9, 9, 9), argb(64, 64, 0, 0), 0U};
  drawTransformedUnder(pictureOf({argb(128, 255, 0, 0), argb(128, 255, 0, 0)}, 2), {1.0F, 0.5F, 2.0F, 1.0F, 0.0}, {}, window.block);
  EXPECT_EQ(window.pixels[0], argb(128, 128, 0, 0));
  EXPECT_EQ(window.pixels[1], argb(255, 9, 9, 9));
  fillUnder(argb(255, 0, 0, 200), window.block);
  EXPECT_EQ(window.pixels,
            (std::vector<std::uint32_t>{argb(255, 128, 0, 100), argb(255, 9, 9, 9), argb(255, 64, 0, 150), argb(255, 0, 0, 200)}));
}

// Composing from the top down says when the block is opaque all over, so that no colour need go beneath:
// an opaque picture over the whole block, not one that leaves a pixel uncovered or one made translucent.
TEST(DrawTransformed, SaysWhenWhatIsBeneathLeavesNothingToShowThrough) {
  struct Case {
    const char* what;
    PicturePlacement placement;
    Tint8 tint;
    bool covered;
  };
  const PremultipliedPicture opaque = pictureOf(std::vector<std::uint32_t>(16, kB), 4);
  for (const Case& beneath : {Case{"over the whole block, turned", {2.0F, 1.0F, 12.0F, 12.0F, 30.0}, {}, true},
                              Case{"one pixel short", {1.5F, 1.0F, 3.0F, 2.0F, 0.0}, {}, false},
                              Case{"made translucent", {2.0F, 1.0F, 12.0F, 12.0F, 30.0}, {255, 255, 255, 128}, false}}) {
    Window window(0, 0, 4, 2);
    window.pixels = {0U, argb(255, 9, 9, 9), argb(64, 64, 0, 0), 0U, 0U, 0U, 0U, 0U};
    EXPECT_EQ(drawTransformedUnder(opaque, beneath.placement, beneath.tint, window.block), beneath.covered) << beneath.what;
    const bool allOpaque = std::all_of(window.pixels.begin(), window.pixels.end(),
                                       [](std::uint32_t pixel) { return alphaOf(pixel) == 255; });
    EXPECT_EQ(allOpaque, beneath.covered) << beneath.what;
  }
}

// A small picture far from the block, or one with no size, draws nothing and overflows nothing.
TEST(DrawTransformed, DrawsNothingWhereThePictureIsNot) {
  const PremultipliedPicture picture = pictureOf(std::vector<std::uint32_t>(4, kA), 2);
  for (const PicturePlacement& placement :
       {PicturePlacement{-3.0e6F, 4.0e6F, 2.0F, 2.0F, 45.0}, PicturePlacement{4.0F, 4.0F, 0.0F, 2.0F, 0.0},
        PicturePlacement{4.0F, 4.0F, 0.01F, 0.01F, 10.0}}) {
    Window window(0, 0, 8, 8);
    EXPECT_FALSE(drawTransformed(picture, placement, {}, window.block));
    EXPECT_EQ(window.pixels, std::vector<std::uint32_t>(64, 0U));
  }
}

TEST(Premultiply, KeepsColourThroughTheRoundTrip) {
  const std::vector<std::uint32_t> straight = {argb(128, 200, 100, 50), argb(255, 1, 2, 3), argb(0, 90, 90, 90), argb(16, 255, 0, 128)};
  PremultipliedPicture picture = pictureOf(straight, 4);
  EXPECT_EQ(picture.pixels[0], argb(128, 100, 50, 25));
  EXPECT_EQ(picture.pixels[1], straight[1]);
  EXPECT_EQ(picture.pixels[2], 0U);
  unpremultiply(picture.pixels.data(), 4, 1, 4);
  for (std::size_t i : {0U, 1U, 3U}) {
    EXPECT_EQ(alphaOf(picture.pixels[i]), alphaOf(straight[i]));
    EXPECT_NEAR(static_cast<int>(redOf(picture.pixels[i])), static_cast<int>(redOf(straight[i])), 8);
    EXPECT_NEAR(static_cast<int>(greenOf(picture.pixels[i])), static_cast<int>(greenOf(straight[i])), 8);
    EXPECT_NEAR(static_cast<int>(blueOf(picture.pixels[i])), static_cast<int>(blueOf(straight[i])), 8);
  }
  EXPECT_EQ(picture.pixels[2], 0U);
}

}  // namespace
}  // namespace tessarine
