#pragma once

#include <cstdint>
#include <vector>

namespace tessarine {

// Pictures drawn by the processor where the window has no GPU: a picture scaled, turned and tinted into
// a block of window pixels in one pass, each window pixel read from the picture with bilinear
// filtering. This is what the software renderer cannot do cheaply itself: it would scale the picture
// into one new surface, turn that into another, and blend the result, every frame.
//
// Pixels are 32-bit ARGB (alpha in the top byte) with premultiplied colours, so that filtering across a
// transparent edge does not darken it and pictures can be laid over one another; they are made straight
// for SDL's blending once a frame is composed.

// A picture kept for drawing: premultiplied ARGB, row after row.
struct PremultipliedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Makes a picture from straight-alpha ARGB rows `pitchBytes` apart.
PremultipliedPicture premultiply(const std::uint32_t* argb, int width, int height, int pitchBytes);

// Where the picture lands, in window pixels (y down): its centre, its size on screen, and its turn
// clockwise.
struct PicturePlacement {
  float centerX = 0.0F;
  float centerY = 0.0F;
  float width = 0.0F;
  float height = 0.0F;
  double clockwiseDegrees = 0.0;
};

// A rectangle of window pixels (y down).
struct PixelArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The window pixels a picture centred at (centerX, centerY), `w` x `h` large, can touch whatever its
// turn, with a pixel to spare for filtering.
PixelArea reachOf(float centerX, float centerY, float w, float h);

// Colour and alpha modulation, 0 to 255 each.
struct Tint8 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
};

// A block of window pixels: `width` x `height` of them, rows `pitchPixels` apart, its first pixel being
// the window's pixel (left, top).
struct PixelBlock {
  std::uint32_t* pixels = nullptr;
  int pitchPixels = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Fills every pixel of `block` with the picture as placed, premultiplied (pixels it does not cover become
// transparent). True when every pixel came out fully opaque, so that the block can be copied as it is.
bool drawTransformed(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, const PixelBlock& block);

// Lays the picture as placed over the premultiplied pixels `block` holds.
void drawTransformedOver(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, const PixelBlock& block);

// Slips the picture as placed beneath the premultiplied pixels `block` holds: a frame can be composed
// from the top down, and what is already opaque is left unread. True when every pixel of the block is
// opaque afterwards, so that nothing more can show beneath it.
bool drawTransformedUnder(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, const PixelBlock& block);

// Slips an opaque colour beneath every pixel of `block`, which is then opaque.
void fillUnder(std::uint32_t opaqueArgb, const PixelBlock& block);

// Turns premultiplied ARGB pixels into straight ones in place, for SDL's blending.
void unpremultiply(std::uint32_t* argb, int width, int height, int pitchPixels);

}  // namespace tessarine
