#include "platform/desktop/FrameCanvas.h"

#include <SDL.h>

#include <algorithm>

namespace tessarine {

FrameCanvas::FrameCanvas(SDL_Renderer& renderer) : renderer_(renderer) {}

FrameCanvas::~FrameCanvas() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool FrameCanvas::prepare(int width, int height) {
  if (width != width_ || height != height_) {
    waiting_ = false;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0U);
  }
  if (texture_ && textureWidth_ >= width_ && textureHeight_ >= height_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  textureWidth_ = std::max({1, width_, textureWidth_});
  textureHeight_ = std::max({1, height_, textureHeight_});
  texture_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, textureWidth_, textureHeight_);
  if (!texture_) {
    textureWidth_ = 0;
    textureHeight_ = 0;
  }
  return texture_ != nullptr;
}

PixelBlock FrameCanvas::blockOf(Area area) {
  return {pixels_.data() + static_cast<std::ptrdiff_t>(area.top) * width_ + area.left, width_, area.left, area.top, area.width, area.height};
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
      drawTransformedUnder(picture, placement, tint, blockOf(area));
    } else {
      drawTransformedOver(picture, placement, tint, blockOf(area));
    }
    return;
  }
  flush();
  opaque_ = drawTransformed(picture, placement, tint, blockOf(area));
  block_ = area;
  waiting_ = true;
}

bool FrameCanvas::startBeneath(const std::vector<std::uint32_t>& above) {
  if (above.size() != pixels_.size()) return false;
  flush();
  std::copy(above.begin(), above.end(), pixels_.begin());
  block_ = {0, 0, width_, height_};
  waiting_ = true;
  opaque_ = false;
  beneath_ = true;
  return true;
}

void FrameCanvas::endBeneath(std::uint32_t rgb) {
  fillUnder(0xFF000000U | rgb, blockOf(block_));
  opaque_ = true;
  beneath_ = false;
}

void FrameCanvas::flush() {
  if (!waiting_) return;
  waiting_ = false;
  const PixelBlock block = blockOf(block_);
  if (!opaque_) unpremultiply(block.pixels, block.width, block.height, block.pitchPixels);
  const SDL_Rect inTexture{0, 0, block_.width, block_.height};
  const SDL_Rect inFrame{block_.left, block_.top, block_.width, block_.height};
  if (SDL_UpdateTexture(texture_, &inTexture, block.pixels, width_ * 4) != 0) return;
  SDL_SetTextureBlendMode(texture_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(&renderer_, texture_, &inTexture, &inFrame);
}

}  // namespace tessarine
