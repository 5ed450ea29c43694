#include "platform/desktop/StillLayer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/desktop/PictureTransform.h"

namespace tessarine {

namespace {

bool touching(const SDL_Rect& a, const SDL_Rect& b, int gap) {
  return a.x <= b.x + b.w + gap && b.x <= a.x + a.w + gap && a.y <= b.y + b.h + gap && b.y <= a.y + a.h + gap;
}

// Joins rectangles that overlap or nearly touch (a board's tiles become one) until none do.
std::vector<SDL_Rect> joined(std::vector<SDL_Rect> parts, const SDL_Rect& window) {
  constexpr int kGap = 8;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < parts.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        if (!touching(parts[i], parts[j], kGap)) continue;
        SDL_UnionRect(&parts[i], &parts[j], &parts[i]);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  std::vector<SDL_Rect> inside;
  for (const SDL_Rect& part : parts) {
    SDL_Rect clipped{};
    if (SDL_IntersectRect(&part, &window, &clipped)) inside.push_back(clipped);
  }
  return inside;
}

SDL_Rect rectOf(const PixelArea& area) { return {area.left, area.top, area.width, area.height}; }

}  // namespace

StillLayer::StillLayer(SDL_Renderer& renderer, Log& log, bool readBack) : renderer_(renderer), log_(log), readBack_(readBack) {}

StillLayer::~StillLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

std::size_t StillLayer::firstSprite(const DrawList& frame, std::size_t stillSpritesFrom) {
  constexpr std::size_t kFewestWorthALayer = 8;
  holds_ = false;
  if (!works_ || paused_) return ShownFrame::kNothingUnchanged;
  recentStillFrom_[recentFrames_++ % recentStillFrom_.size()] = stillSpritesFrom;
  if (texture_ && from_ != ShownFrame::kNothingUnchanged && content_.unchangedFrom(frame) <= from_) {
    holds_ = true;
    return from_;
  }
  from_ = ShownFrame::kNothingUnchanged;
  // The layer starts above every sprite that moved in the last few frames shown: a slow starburst that
  // moves in every other frame over a slow background would otherwise have the layer drawn again and
  // again, at the cost of a second frame each time.
  const std::size_t from = *std::max_element(recentStillFrom_.begin(), recentStillFrom_.end());
  if (from == 0 || from == ShownFrame::kNothingUnchanged) return ShownFrame::kNothingUnchanged;
  if (frame.sprites.size() - from + frame.ui.size() < kFewestWorthALayer) return ShownFrame::kNothingUnchanged;
  return from;
}

bool StillLayer::begin(const DrawList& frame) {
  if (!texture_ || width_ != frame.width || height_ != frame.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, frame.width),
                                 std::max(1, frame.height));
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The software renderer cannot lay premultiplied pixels over others: the processor reads its
    // layer back and composes the frame beneath it instead.
    if (!texture_ || (!readBack_ && SDL_SetTextureBlendMode(texture_, premultiplied) != 0)) {
      fail();
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = nullptr;
      return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    width_ = frame.width;
    height_ = frame.height;
  }
  SDL_SetRenderTarget(&renderer_, texture_);
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
  SDL_RenderClear(&renderer_);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

bool StillLayer::finish(const DrawList& frame, std::size_t from) {
  const bool kept = !readBack_ || readBack();
  SDL_SetRenderTarget(&renderer_, nullptr);
  if (!kept) {
    fail();
    return false;
  }
  content_.remember(frame);
  findParts(frame, from);
  from_ = from;
  holds_ = true;
  return true;
}

void StillLayer::fail() {
  log_.info(std::string("Frames are drawn without a still layer: ") + SDL_GetError());
  works_ = false;
  from_ = ShownFrame::kNothingUnchanged;
}

// What SDL's blending drew into the cleared layer, premultiplied, for the processor to compose beneath.
bool StillLayer::readBack() {
  premultiplied_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  return SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, premultiplied_.data(), width_ * 4) == 0;
}

void StillLayer::findParts(const DrawList& frame, std::size_t from) {
  std::vector<SDL_Rect> parts;
  const float height = static_cast<float>(frame.height);
  for (std::size_t i = from; i < frame.sprites.size(); ++i) {
    const SpriteDraw& sprite = frame.sprites[i];
    parts.push_back(rectOf(reachOf(sprite.pixelCenter.x, height - sprite.pixelCenter.y, sprite.pixelSize.x, sprite.pixelSize.y)));
  }
  for (const UiDraw& element : frame.ui) {
    const float w = element.rect.width();
    const float h = element.rect.height();
    // A label may spill over its rectangle: it is drawn at its own size, centred on it.
    const float grow = element.kind == UiDraw::Kind::Text ? std::max(w, h) : 0.0F;
    parts.push_back(rectOf(reachOf(element.rect.left + w * 0.5F, height - element.rect.top + h * 0.5F, w + grow, h + grow)));
  }
  parts_ = joined(std::move(parts), {0, 0, frame.width, frame.height});
}

// Only the parts of the layer that hold something are laid over: a menu's buttons are a fraction of it.
void StillLayer::layOver() {
  for (const SDL_Rect& part : parts_) SDL_RenderCopy(&renderer_, texture_, &part, &part);
}

}  // namespace tessarine
