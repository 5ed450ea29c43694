#include "platform/desktop/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/desktop/FrameCanvas.h"
#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/TextRenderer.h"
#include "platform/facilities/PlaceholderAdService.h"
#include "platform/runtime/DrawList.h"

namespace tessarine {

namespace {

Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); }

bool softwareRenderer(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlDisplay::SdlDisplay(SDL_Window& window, SDL_Renderer& renderer, const std::string& spritesFolder, Log& log)
    : window_(window),
      renderer_(renderer),
      log_(log),
      processorDraws_(softwareRenderer(renderer)),
      textures_(std::make_unique<SpriteTextures>(renderer, spritesFolder, log, processorDraws_)),
      text_(std::make_unique<TextRenderer>(renderer, log)),
      canvas_(std::make_unique<FrameCanvas>(renderer)) {
  SDL_AddEventWatch(&SdlDisplay::watchWindow, this);
}

SdlDisplay::~SdlDisplay() {
  SDL_DelEventWatch(&SdlDisplay::watchWindow, this);
  if (layer_) SDL_DestroyTexture(layer_);
}

// An uncovered or resized window has lost its picture: the next frame is drawn whatever it shows.
int SdlDisplay::watchWindow(void* self, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT &&
      (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
       event->window.event == SDL_WINDOWEVENT_SHOWN || event->window.event == SDL_WINDOWEVENT_RESTORED)) {
    static_cast<SdlDisplay*>(self)->shown_.forget();
  }
  return 0;
}

ScreenSize SdlDisplay::size() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(&renderer_, &width, &height);
  return {width, height};
}

void SdlDisplay::setFullScreen(bool fullScreen) { SDL_SetWindowFullscreen(&window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool SdlDisplay::fullScreen() const { return (SDL_GetWindowFlags(&window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlDisplay::present(const DrawList& frame) {
  // A frame that looks like the one on screen is not drawn again: the game steps on, the window keeps
  // its picture, and the computer rests.
  const bool banner = ads_ && ads_->bannerVisible();
  const std::size_t stillFrom = shown_.unchangedFrom(frame);
  if (!screenshotPath_ && banner == bannerShown_ && stillFrom == 0) return;
  drawFrame(frame, stillFrom);
  shown_.remember(frame);
  bannerShown_ = banner;
  ++presentedFrames_;
  // The banner is the ad service's own view over the window, as on a phone: it is not part of the
  // game's frame, so a captured screenshot does not show it.
  drawAdvertPlaceholder(frame.width, frame.height);
  if (screenshotPath_) {
    saveScreenshot(*screenshotPath_);
    screenshotPath_.reset();
  }
  SDL_RenderPresent(&renderer_);
  text_->endFrame();
}

namespace {

// Where a sprite lands in the window (SDL's coordinates, y down), in pixels.
struct Placed {
  float x = 0.0F;
  float y = 0.0F;
  float w = 0.0F;
  float h = 0.0F;
};

Placed place(const DrawList& frame, const SpriteDraw& sprite) {
  const float pixelsPerUnit = frame.camera.pixelsPerUnit(frame.height);
  return {(sprite.position.x - frame.camera.center.x) * pixelsPerUnit + static_cast<float>(frame.width) * 0.5F,
          static_cast<float>(frame.height) * 0.5F - (sprite.position.y - frame.camera.center.y) * pixelsPerUnit,
          std::fabs(sprite.size.x) * pixelsPerUnit, std::fabs(sprite.size.y) * pixelsPerUnit};
}

// Turned by a whole number of quarter turns (or not at all).
bool squareToTheWindow(float degrees) {
  const float quarters = degrees / 90.0F;
  return std::fabs(quarters - std::round(quarters)) < 1e-4F;
}

}  // namespace

void SdlDisplay::drawFrame(const DrawList& frame, std::size_t stillFrom) {
  if (processorDraws_ && !canvas_->prepare(frame.width, frame.height)) {
    // SDL's own copies then draw every picture, at a higher price.
    log_.warning(std::string("Frames are left to the software renderer: ") + SDL_GetError());
    processorDraws_ = false;
    layersWork_ = false;
  }
  const std::size_t layerFrom = prepareStillLayer(frame, stillFrom);
  if (processorDraws_ && layerFrom != ShownFrame::kNothingUnchanged && composeBeneathLayer(frame, layerFrom)) return;
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  // A picture that covers the whole window from below (the turning background) leaves nothing to clear.
  if (!coveredByFirstSprite(frame)) {
    SDL_SetRenderDrawColor(&renderer_, channel(frame.background.r), channel(frame.background.g), channel(frame.background.b), 255);
    SDL_RenderClear(&renderer_);
  }
  if (layerFrom == ShownFrame::kNothingUnchanged) {
    drawSprites(frame, 0, frame.sprites.size());
    drawInterface(frame);
    canvas_->flush();
    return;
  }
  drawSprites(frame, 0, layerFrom);
  canvas_->flush();
  // Only the parts of the layer that hold something are laid over: a menu's buttons are a fraction of it.
  for (const SDL_Rect& part : layerParts_) SDL_RenderCopy(&renderer_, layer_, &part, &part);
}

namespace {

// The window pixels a picture can touch, whatever its turn, with a pixel to spare for filtering.
SDL_Rect reachOf(float centerX, float centerY, float w, float h) {
  const float reach = std::hypot(w, h) * 0.5F + 1.0F;
  const int left = static_cast<int>(std::floor(centerX - reach));
  const int top = static_cast<int>(std::floor(centerY - reach));
  return {left, top, static_cast<int>(std::ceil(centerX + reach)) - left, static_cast<int>(std::ceil(centerY + reach)) - top};
}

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

}  // namespace

void SdlDisplay::findLayerParts(const DrawList& frame, std::size_t from) {
  std::vector<SDL_Rect> parts;
  for (std::size_t i = from; i < frame.sprites.size(); ++i) {
    const Placed at = place(frame, frame.sprites[i]);
    parts.push_back(reachOf(at.x, at.y, at.w, at.h));
  }
  const float height = static_cast<float>(frame.height);
  for (const UiDraw& element : frame.ui) {
    const float w = element.rect.width();
    const float h = element.rect.height();
    // A label may spill over its rectangle: it is drawn at its own size, centred on it.
    const float grow = element.kind == UiDraw::Kind::Text ? std::max(w, h) : 0.0F;
    parts.push_back(reachOf(element.rect.left + w * 0.5F, height - element.rect.top + h * 0.5F, w + grow, h + grow));
  }
  layerParts_ = joined(std::move(parts), {0, 0, frame.width, frame.height});
}

// The sprites that stood still since the last frame shown, with the interface layer over them, are drawn
// once into a layer of their own, which then stands in for them while they stay the same: a turning
// background under a still board costs two copies of the window, not a hundred pictures. The layer
// holds premultiplied colours, so that laying it over what is below gives what drawing each picture
// would. The first sprite of the layer, or kNothingUnchanged when the frame is drawn without one.
std::size_t SdlDisplay::prepareStillLayer(const DrawList& frame, std::size_t stillFrom) {
  constexpr std::size_t kFewestWorthALayer = 8;
  if (!layersWork_) return ShownFrame::kNothingUnchanged;
  // A label that changed (the clock, once a second) has the layer drawn again, but says nothing of the
  // sprites: what stood still stays in the layer.
  recentStillFrom_[recentFrames_++ % recentStillFrom_.size()] = stillFrom == ShownFrame::kNothingUnchanged ? shown_.spritesUnchangedFrom(frame) : stillFrom;
  if (layer_ && layerFrom_ != ShownFrame::kNothingUnchanged && layerContent_.unchangedFrom(frame) <= layerFrom_) return layerFrom_;
  layerFrom_ = ShownFrame::kNothingUnchanged;
  // The layer starts above every sprite that moved in the last few frames shown: a slow starburst that
  // moves in every other frame over a slow background would otherwise have the layer drawn again and
  // again, at the cost of a second frame each time.
  stillFrom = *std::max_element(recentStillFrom_.begin(), recentStillFrom_.end());
  if (stillFrom == 0 || stillFrom == ShownFrame::kNothingUnchanged) return layerFrom_;
  if (frame.sprites.size() - stillFrom + frame.ui.size() < kFewestWorthALayer) return layerFrom_;
  if (!layer_ || layerWidth_ != frame.width || layerHeight_ != frame.height) {
    if (layer_) SDL_DestroyTexture(layer_);
    const int width = std::max(1, frame.width);
    const int height = std::max(1, frame.height);
    layer_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The software renderer cannot lay premultiplied pixels over others: the processor reads its
    // layer back and composes the frame beneath it instead.
    const bool ready = layer_ && (processorDraws_ || SDL_SetTextureBlendMode(layer_, premultiplied) == 0);
    if (!ready) {
      log_.info(std::string("Frames are drawn without a still layer: ") + SDL_GetError());
      if (layer_) SDL_DestroyTexture(layer_);
      layer_ = nullptr;
      layersWork_ = false;
      return layerFrom_;
    }
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    layerWidth_ = frame.width;
    layerHeight_ = frame.height;
  }
  SDL_SetRenderTarget(&renderer_, layer_);
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
  SDL_RenderClear(&renderer_);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  drawSprites(frame, stillFrom, frame.sprites.size());
  drawInterface(frame);
  canvas_->flush();
  const bool kept = !processorDraws_ || keepLayerPixels();
  SDL_SetRenderTarget(&renderer_, nullptr);
  if (!kept) {
    log_.info(std::string("Frames are drawn without a still layer: ") + SDL_GetError());
    layersWork_ = false;
    return layerFrom_;
  }
  layerContent_.remember(frame);
  findLayerParts(frame, stillFrom);
  layerFrom_ = stillFrom;
  return layerFrom_;
}

// What SDL's blending drew into the cleared layer, premultiplied, for the processor to compose beneath.
bool SdlDisplay::keepLayerPixels() {
  premultipliedLayer_.resize(static_cast<std::size_t>(layerWidth_) * static_cast<std::size_t>(layerHeight_));
  return SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, premultipliedLayer_.data(), layerWidth_ * 4) == 0;
}

// The frame composed by the processor from the top down: the still layer first, then each picture below
// it slipped beneath, where the layer leaves the window uncovered (a Hard board hides half of its
// background, which then costs nothing), then the background colour, then one copy into the window.
bool SdlDisplay::composeBeneathLayer(const DrawList& frame, std::size_t layerFrom) {
  if (!canvas_->startBeneath(premultipliedLayer_)) return false;
  drawSprites(frame, 0, layerFrom, Order::TopFirst);
  canvas_->endBeneath((static_cast<std::uint32_t>(channel(frame.background.r)) << 16) | (static_cast<std::uint32_t>(channel(frame.background.g)) << 8) |
                      channel(frame.background.b));
  canvas_->flush();
  return true;
}

void SdlDisplay::drawAdvertPlaceholder(int width, int height) {
  if (!ads_ || !ads_->bannerVisible()) return;
  const float bar = static_cast<float>(smartBannerHeight(width, height));
  const SDL_FRect area{0.0F, 0.0F, static_cast<float>(width), bar};
  SDL_SetRenderDrawColor(&renderer_, 236, 238, 242, 255);
  SDL_RenderFillRectF(&renderer_, &area);
  SDL_SetRenderDrawColor(&renderer_, 180, 186, 196, 255);
  SDL_RenderDrawRectF(&renderer_, &area);
  text_->draw("Advertisement placeholder", bar * 0.34F, true, TextAlign::Center, {0.35F, 0.38F, 0.45F, 1.0F}, 0.0F, 0.0F,
              static_cast<float>(width), bar);
}

// The frame on screen is drawn again into a texture and read back: the window's own pixels are not
// kept once they are shown.
std::optional<RgbImage> SdlDisplay::capture() {
  if (!shown_.holdsFrame()) return std::nullopt;
  const DrawList& frame = shown_.frame();
  const int width = std::max(1, frame.width);
  const int height = std::max(1, frame.height);
  SDL_Texture* target = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target || SDL_SetRenderTarget(&renderer_, target) != 0) {
    log_.warning(std::string("Could not read the screen: ") + SDL_GetError());
    if (target) SDL_DestroyTexture(target);
    return std::nullopt;
  }
  // Drawn picture by picture: the still layer is itself drawn with a target of its own.
  const bool layers = layersWork_;
  layersWork_ = false;
  drawFrame(frame, ShownFrame::kNothingUnchanged);
  layersWork_ = layers;
  RgbImage image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  const bool read = SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), width * 3) == 0;
  SDL_SetRenderTarget(&renderer_, nullptr);
  SDL_DestroyTexture(target);
  // The window's back buffer is drawn anew with the next frame shown.
  shown_.forget();
  if (!read) {
    log_.warning(std::string("Could not read the screen: ") + SDL_GetError());
    return std::nullopt;
  }
  return image;
}


bool SdlDisplay::coveredByFirstSprite(const DrawList& frame) {
  if (frame.sprites.empty()) return false;
  const SpriteDraw& first = frame.sprites.front();
  if (channel(first.tint.a) != 255) return false;
  const Placed at = place(frame, first);
  const float raster = rasterScale(at.w, at.h);
  const SpriteTexture* picture = textures_->get(first.sprite, at.w * raster, at.h * raster);
  if (!picture || !picture->opaque) return false;
  // Whatever its turn, a picture covers every point within the circle inside it.
  const float halfWidth = static_cast<float>(frame.width) * 0.5F;
  const float halfHeight = static_cast<float>(frame.height) * 0.5F;
  const float farthestCorner = std::hypot(std::fabs(at.x - halfWidth) + halfWidth, std::fabs(at.y - halfHeight) + halfHeight);
  return std::min(at.w, at.h) * 0.5F >= farthestCorner + 1.0F;
}

void SdlDisplay::copy(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h, double clockwiseDegrees) {
  // A picture rasterised at the size it is shown, unturned or turned by quarter turns, is copied pixel
  // for pixel onto whole pixels: no filtering, crisp, and the cheapest copy there is.
  const bool oneForOne = squareToTheWindow(static_cast<float>(clockwiseDegrees)) && picture.width == static_cast<int>(std::lround(w)) &&
                         picture.height == static_cast<int>(std::lround(h));
  // An unturned picture at its own size is SDL's cheapest copy, unless the processor is composing the
  // pictures below it: then it joins them, and the frame still takes one copy.
  if (processorDraws_ && (canvas_->waiting() || !(oneForOne && clockwiseDegrees == 0.0))) {
    if (!picture.pixels.pixels.empty()) {
      drawByProcessor(picture, tint, centerX, centerY, w, h, clockwiseDegrees, oneForOne);
      return;
    }
    // Beneath the layer only the processor can draw: a picture it cannot read is left out rather than
    // drawn over what should cover it.
    if (canvas_->composingBeneath()) return;
  }
  canvas_->flush();
  SDL_Texture* texture = picture.texture;
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a));
  SDL_SetTextureBlendMode(texture, picture.opaque && channel(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (oneForOne) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const SDL_Rect target{static_cast<int>(std::lround(centerX - static_cast<float>(picture.width) * 0.5F)),
                          static_cast<int>(std::lround(centerY - static_cast<float>(picture.height) * 0.5F)), picture.width, picture.height};
    if (clockwiseDegrees == 0.0) {
      SDL_RenderCopy(&renderer_, texture, nullptr, &target);
    } else {
      SDL_RenderCopyEx(&renderer_, texture, nullptr, &target, clockwiseDegrees, nullptr, SDL_FLIP_NONE);
    }
    return;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const SDL_FRect target{centerX - w * 0.5F, centerY - h * 0.5F, w, h};
  SDL_RenderCopyExF(&renderer_, texture, nullptr, &target, clockwiseDegrees, nullptr, SDL_FLIP_NONE);
}

// The picture is drawn by the processor into the canvas, which goes into the frame with the pictures
// composed with it.
void SdlDisplay::drawByProcessor(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h, double clockwiseDegrees,
                                 bool oneForOne) {
  PicturePlacement placement{centerX, centerY, w, h, clockwiseDegrees};
  SDL_Rect area = reachOf(centerX, centerY, w, h);
  if (oneForOne) {
    // Onto whole pixels, as an unturned picture is copied: a quarter turn then moves pixels one for one.
    const int left = static_cast<int>(std::lround(centerX - static_cast<float>(picture.width) * 0.5F));
    const int top = static_cast<int>(std::lround(centerY - static_cast<float>(picture.height) * 0.5F));
    placement.centerX = static_cast<float>(left) + static_cast<float>(picture.width) * 0.5F;
    placement.centerY = static_cast<float>(top) + static_cast<float>(picture.height) * 0.5F;
    const bool sideways = std::lround(clockwiseDegrees / 90.0) % 2 != 0;
    const int across = sideways ? picture.height : picture.width;
    const int down = sideways ? picture.width : picture.height;
    area = {static_cast<int>(std::lround(placement.centerX - static_cast<float>(across) * 0.5F)),
            static_cast<int>(std::lround(placement.centerY - static_cast<float>(down) * 0.5F)), across, down};
  }
  canvas_->draw(picture.pixels, placement, {channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)}, {area.x, area.y, area.w, area.h});
}

// The game's large world pictures are its backgrounds and starbursts, made larger than the window so
// that they can turn: they are drawn filtered whatever their size, and their shading is soft, so they are
// rasterised at a smaller size. They look the same, take a quarter of the memory, and a quarter of the
// pixels are read from far fewer places in memory for every frame.
float SdlDisplay::rasterScale(float w, float h) {
  constexpr float kLargestWorldRaster = 512.0F;
  const float side = std::max(w, h);
  return side <= kLargestWorldRaster ? 1.0F : kLargestWorldRaster / side;
}

void SdlDisplay::drawSprites(const DrawList& frame, std::size_t from, std::size_t to, Order order) {
  const float width = static_cast<float>(frame.width);
  const float height = static_cast<float>(frame.height);
  for (std::size_t step = from; step < to; ++step) {
    const std::size_t i = order == Order::BottomFirst ? step : to - 1 - (step - from);
    const SpriteDraw& sprite = frame.sprites[i];
    const Placed at = place(frame, sprite);
    const float w = at.w;
    const float h = at.h;
    if (at.x + w < -w || at.x - w > width + w || at.y + h < -h || at.y - h > height + h) continue;  // far off screen
    const float raster = rasterScale(w, h);
    const SpriteTexture* picture = textures_->get(sprite.sprite, w * raster, h * raster);
    if (!picture) continue;
    // Our rotation turns counter-clockwise on screen; SDL's angle turns clockwise.
    copy(*picture, sprite.tint, at.x, at.y, w, h, -static_cast<double>(sprite.rotation));
  }
}

void SdlDisplay::drawInterface(const DrawList& frame) {
  const float height = static_cast<float>(frame.height);
  for (const UiDraw& element : frame.ui) {
    const float left = element.rect.left;
    const float top = height - element.rect.top;
    const float w = element.rect.width();
    const float h = element.rect.height();
    if (element.kind == UiDraw::Kind::Text) {
      canvas_->flush();
      if (element.text) text_->draw(*element.text, element.fontSize, element.bold, element.align, element.color, left, top, w, h);
      continue;
    }
    if (!element.sprite.valid()) {
      canvas_->flush();
      const SDL_FRect target{left, top, w, h};
      SDL_SetRenderDrawBlendMode(&renderer_, channel(element.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(&renderer_, channel(element.color.r), channel(element.color.g), channel(element.color.b), channel(element.color.a));
      SDL_RenderFillRectF(&renderer_, &target);
      SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
      continue;
    }
    const SpriteTexture* picture = textures_->get(element.sprite, w, h);
    if (!picture) continue;
    copy(*picture, element.color, left + w * 0.5F, top + h * 0.5F, w, h, 0.0);
  }
}

// What the window shows, banner included: read from the window itself, after drawing and before showing.
bool SdlDisplay::saveScreenshot(const std::string& path) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(&renderer_, &width, &height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  const bool read = surface && SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
  const bool saved = read && IMG_SavePNG(surface, path.c_str()) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!saved) log_.warning("Could not save a screenshot to '" + path + "': " + SDL_GetError());
  return saved;
}

}  // namespace tessarine
