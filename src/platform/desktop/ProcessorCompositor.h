#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/FrameCanvas.h"
#include "platform/runtime/Math.h"

struct SDL_Renderer;

namespace tessarine {

struct SpriteTexture;

// Where the window has no GPU and SDL's software renderer draws, the processor composes the frames
// itself: each scaled or turned picture in one bilinear pass where that renderer would take three
// (see PictureTransform), the pictures that follow one another joined in one block of the canvas and
// copied into the frame at once, and a frame under the still layer composed from the top down, each
// picture slipped beneath what covers it, so that what the layer hides costs nothing.
class ProcessorCompositor {
 public:
  ProcessorCompositor(SDL_Renderer& renderer, bool active);

  // Whether the processor composes the frames at all.
  bool active() const { return active_; }
  // Sizes the canvas for a frame; false, and inactive from here on, when it cannot be made.
  bool prepare(int width, int height);
  // Takes a picture to draw at its place in the window (y down): true when the processor drew it or,
  // beneath the still layer, left out a picture it cannot read (rather than SDL drawing it over what
  // should cover it). An unturned picture at its own size is SDL's cheapest copy and is left to SDL,
  // unless pictures are waiting to be copied: then it joins them, and the frame still takes one copy.
  bool take(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h, double clockwiseDegrees,
            bool oneForOne);
  // Starts a frame composed from the top down beneath `above`, the still layer's premultiplied pixels;
  // false when it cannot (the frame is then drawn from the bottom up).
  bool startBeneath(const std::vector<std::uint32_t>& above);
  // Ends it: the background colour goes beneath everything, and the frame into the window.
  void endBeneath(Color background);
  // Copies the pictures waiting into the renderer's target, before SDL draws anything over them.
  void flush() { canvas_.flush(); }

 private:
  void draw(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h, double clockwiseDegrees,
            bool oneForOne);

  FrameCanvas canvas_;
  bool active_;
};

}  // namespace tessarine
