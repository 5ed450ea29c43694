#include "platform/desktop/FrameCanvas.h"

#include <SDL.h>

#include <algorithm>

namespace tessarine {

FrameCanvas::FrameCanvas(SDL_Renderer& renderer) : renderer_(renderer) {}

FrameCanvas::~FrameCanvas() {
  if (pixels_) SDL_UnlockTexture(locked_);
  if (windowFormatTexture_) SDL_DestroyTexture(windowFormatTexture_);
  if (texture_) SDL_DestroyTexture(texture_);
}

bool FrameCanvas::prepare(int width, int height) {
  if (width != width_ || height != height_) {
    flush();
    width_ = std::max(0, width);
    height_ = std::max(0, height);
  }
  if (texture_ && textureWidth_ >= width_ && textureHeight_ >= height_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  if (windowFormatTexture_) SDL_DestroyTexture(windowFormatTexture_);
  windowFormatTexture_ = nullptr;
  triedWindowFormat_ = false;
  textureWidth_ = std::max({1, width_, textureWidth_});
  textureHeight_ = std::max({1, height_, textureHeight_});
  texture_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, textureWidth_, textureHeight_);
  if (!texture_) {
    textureWidth_ = 0;
    textureHeight_ = 0;
  }
  return texture_ != nullptr;
}

// The pictures are composed in the texture's own pixels, locked while a block waits: every pixel of the
// block is written before it is read, so what the texture held before does not matter, and the frame
// costs no copy of its own into the texture.
bool FrameCanvas::lock(SDL_Texture* texture) {
  if (pixels_) return true;
  const SDL_Rect whole{0, 0, width_, height_};
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, &whole, &pixels, &pitch) != 0) return false;
  locked_ = texture;
  pixels_ = static_cast<std::uint32_t*>(pixels);
  pitchPixels_ = pitch / 4;
  return true;
}

// Made once the first such frame comes (the pixels are the same words: the window ignores the top byte,
// where the canvas keeps its alpha).
SDL_Texture* FrameCanvas::opaqueFramesTexture() {
  if (!triedWindowFormat_) {
    triedWindowFormat_ = true;
    SDL_Window* window = SDL_RenderGetWindow(&renderer_);
    if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
      windowFormatTexture_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, textureWidth_,
                                               textureHeight_);
    }
  }
  return windowFormatTexture_ ? windowFormatTexture_ : texture_;
}

PixelBlock FrameCanvas::blockOf(Area area) {
  return {pixels_ + static_cast<std::ptrdiff_t>(area.top) * pitchPixels_ + area.left,
          pitchPixels_,
          area.left,
          area.top,
          area.width,
          area.height};
}

bool FrameCanvas::holds(Area area) const {
  return area.left >= block_.left && area.top >= block_.top && area.left + area.width <= block_.left + block_.width &&
         area.top + area.height <= block_.top + block_.height;
}

void FrameCanvas::draw(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, Area wanted) {
  const int left = std::max(wanted.left, 0);
  const int top = std::max(wanted.top, 0);
  const Area area{left, top, std::min(wanted.left + wanted.width, width_) - left, std::min(wanted.top + wanted.height, height_) - top};
  if (area.width <= 0 || area.height <= 0) return;
  // What is laid over an opaque block leaves it opaque.
  if (waiting_ && holds(area)) {
    if (beneath_) {
      // A picture that leaves the whole frame opaque (the turning background) has nothing show beneath it.
      const bool covered = drawTransformedUnder(picture, placement, tint, blockOf(area));
      if (covered && area.left == block_.left && area.top == block_.top && area.width == block_.width && area.height == block_.height)
        opaque_ = true;
    } else {
      drawTransformedOver(picture, placement, tint, blockOf(area));
    }
    return;
  }
  flush();
  if (!lock(texture_)) return;
  opaque_ = drawTransformed(picture, placement, tint, blockOf(area));
  block_ = area;
  waiting_ = true;
}

bool FrameCanvas::startBeneath(const std::vector<std::uint32_t>& above) {
  if (above.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) return false;
  flush();
  if (!lock(opaqueFramesTexture())) return false;
  for (int row = 0; row < height_; ++row) {
    std::copy_n(above.begin() + static_cast<std::ptrdiff_t>(row) * width_, width_,
                pixels_ + static_cast<std::ptrdiff_t>(row) * pitchPixels_);
  }
  block_ = {0, 0, width_, height_};
  waiting_ = true;
  opaque_ = false;
  beneath_ = true;
  return true;
}

void FrameCanvas::endBeneath(std::uint32_t rgb) {
  if (!opaque_) fillUnder(0xFF000000U | rgb, blockOf(block_));
  opaque_ = true;
  beneath_ = false;
}

void FrameCanvas::flush() {
  if (!waiting_) return;
  waiting_ = false;
  beneath_ = false;
  const PixelBlock block = blockOf(block_);
  if (!opaque_) unpremultiply(block.pixels, block.width, block.height, block.pitchPixels);
  SDL_UnlockTexture(locked_);
  pixels_ = nullptr;
  const SDL_Rect inTexture{block_.left, block_.top, block_.width, block_.height};
  SDL_SetTextureBlendMode(locked_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(&renderer_, locked_, &inTexture, &inTexture);
}

}  // namespace tessarine
