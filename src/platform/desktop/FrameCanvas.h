#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/desktop/PictureTransform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tessarine {

// Where the processor composes the pictures of a frame with SDL's software renderer: a texture as large
// as the frame, holding premultiplied pixels while the processor writes them, of which one block at a
// time waits to be copied into the frame as one picture. Pictures are laid over what the block holds, or, while composing from the top down
// beneath the still layer, slipped beneath it, where it is not yet opaque.
class FrameCanvas {
 public:
  struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };

  explicit FrameCanvas(SDL_Renderer& renderer);
  ~FrameCanvas();
  FrameCanvas(const FrameCanvas&) = delete;
  FrameCanvas& operator=(const FrameCanvas&) = delete;

  // Sizes the canvas for a frame; false when the texture it is copied through cannot be made.
  bool prepare(int width, int height);
  // Draws a picture into the part of `area` within the frame: over the pictures waiting when they hold
  // it, or else as the first of a new block once those are copied into the frame.
  void draw(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, Area wanted);
  // Starts a frame composed from the top down: the whole frame waits, holding `above`, pixels of a
  // frame of this size (false, and nothing started, when it is not one).
  bool startBeneath(const std::vector<std::uint32_t>& above);
  // Ends it: an opaque colour (0xRRGGBB) goes beneath everything.
  void endBeneath(std::uint32_t rgb);
  // Copies the waiting block into the renderer's target.
  void flush();

  bool waiting() const { return waiting_; }
  bool composingBeneath() const { return beneath_; }

 private:
  bool lock(SDL_Texture* texture);
  SDL_Texture* opaqueFramesTexture();
  bool holds(Area area) const;
  PixelBlock blockOf(Area area);

  SDL_Renderer& renderer_;
  int width_ = 0;
  int height_ = 0;
  SDL_Texture* texture_ = nullptr;
  // Where a frame composed from the top down, opaque at its end, is made: a texture in the window's own
  // format where that is 32-bit RGB, so that SDL copies it into the window as it is rather than
  // converting every pixel (the software renderer's blit between two formats costs several times a
  // copy); otherwise texture_.
  SDL_Texture* windowFormatTexture_ = nullptr;
  bool triedWindowFormat_ = false;
  SDL_Texture* locked_ = nullptr;    // the texture the waiting block is in
  std::uint32_t* pixels_ = nullptr;  // its pixels, while it is locked
  int pitchPixels_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  Area block_;
  bool waiting_ = false;
  bool opaque_ = false;
  bool beneath_ = false;
};

}  // namespace tessarine
