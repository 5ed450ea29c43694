#include "platform/desktop/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/desktop/ProcessorCompositor.h"
#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/StillLayer.h"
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
      textures_(std::make_unique<SpriteTextures>(renderer, spritesFolder, log, softwareRenderer(renderer))),
      text_(std::make_unique<TextRenderer>(renderer, log)),
      compositor_(std::make_unique<ProcessorCompositor>(renderer, softwareRenderer(renderer))),
      layer_(std::make_unique<StillLayer>(renderer, log, compositor_->active())) {
  SDL_AddEventWatch(&SdlDisplay::watchWindow, this);
}

SdlDisplay::~SdlDisplay() { SDL_DelEventWatch(&SdlDisplay::watchWindow, this); }

// An uncovered or resized window has lost its picture: the next frame is drawn whatever it shows.
int SdlDisplay::watchWindow(void* self, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT &&
      (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
       event->window.event == SDL_WINDOWEVENT_SHOWN || event->window.event == SDL_WINDOWEVENT_RESTORED)) {
    static_cast<SdlDisplay*>(self)->skipTest_.forget();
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
  const bool banner = ads_ && ads_->bannerVisible();
  layer_->note(frame);
  const FrameSkipTest::Verdict verdict = skipTest_.judge(frame, banner, screenshotPath_.has_value());
  if (!verdict.draw) return;
  drawFrame(frame, verdict.stillFrom);
  skipTest_.drawn(frame, banner);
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

// The camera placed it in the draw list, with y from the bottom edge.
Placed place(const DrawList& frame, const SpriteDraw& sprite) {
  return {sprite.pixelCenter.x, static_cast<float>(frame.height) - sprite.pixelCenter.y, sprite.pixelSize.x, sprite.pixelSize.y};
}

// Turned by a whole number of quarter turns (or not at all).
bool squareToTheWindow(float degrees) {
  const float quarters = degrees / 90.0F;
  return std::fabs(quarters - std::round(quarters)) < 1e-4F;
}

}  // namespace

void SdlDisplay::drawFrame(const DrawList& frame, std::size_t stillFrom) {
  if (compositor_->active() && !compositor_->prepare(frame.width, frame.height)) {
    // SDL's own copies then draw every picture, at a higher price.
    log_.warning(std::string("Frames are left to the software renderer: ") + SDL_GetError());
    layer_->stop();
  }
  const std::size_t layerFrom = prepareStillLayer(frame, stillFrom);
  if (layerFrom != ShownFrame::kNothingUnchanged && compositor_->startBeneath(layer_->pixels())) {
    // From the top down: the still layer first, then each picture below it slipped beneath, where the
    // layer leaves the window uncovered (a Hard board hides half of its background, which then costs
    // nothing), then the background colour, then one copy into the window.
    drawSprites(frame, 0, layerFrom, Order::TopFirst);
    compositor_->endBeneath(frame.background);
    return;
  }
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  // A picture that covers the whole window from below (the turning background) leaves nothing to clear.
  if (!coveredByFirstSprite(frame)) {
    SDL_SetRenderDrawColor(&renderer_, channel(frame.background.r), channel(frame.background.g), channel(frame.background.b), 255);
    SDL_RenderClear(&renderer_);
  }
  if (layerFrom == ShownFrame::kNothingUnchanged) {
    drawSprites(frame, 0, frame.sprites.size());
    drawInterface(frame);
    compositor_->flush();
    return;
  }
  drawSprites(frame, 0, layerFrom);
  compositor_->flush();
  layer_->layOver();
}

// The layer as it stands, or drawn anew from the sprites that stood still over the last frames shown.
// A label that changed (the clock, once a second) has the layer drawn again, but says nothing of the
// sprites: what stood still stays in the layer.
std::size_t SdlDisplay::prepareStillLayer(const DrawList& frame, std::size_t stillFrom) {
  const std::size_t stillSprites = stillFrom == ShownFrame::kNothingUnchanged ? skipTest_.spritesStillFrom(frame) : stillFrom;
  const std::size_t from = layer_->firstSprite(frame, stillSprites);
  if (from == ShownFrame::kNothingUnchanged || layer_->holds()) return from;
  if (!layer_->begin(frame)) return ShownFrame::kNothingUnchanged;
  drawSprites(frame, from, frame.sprites.size());
  drawInterface(frame);
  compositor_->flush();
  return layer_->finish(frame, from) ? from : ShownFrame::kNothingUnchanged;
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
  const DrawList* shown = skipTest_.shownFrame();
  if (!shown) return std::nullopt;
  const DrawList& frame = *shown;
  const int width = std::max(1, frame.width);
  const int height = std::max(1, frame.height);
  SDL_Texture* target = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target || SDL_SetRenderTarget(&renderer_, target) != 0) {
    log_.warning(std::string("Could not read the screen: ") + SDL_GetError());
    if (target) SDL_DestroyTexture(target);
    return std::nullopt;
  }
  // Drawn picture by picture: the still layer is itself drawn with a target of its own.
  layer_->pause(true);
  drawFrame(frame, ShownFrame::kNothingUnchanged);
  layer_->pause(false);
  RgbImage image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  const bool read = SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), width * 3) == 0;
  SDL_SetRenderTarget(&renderer_, nullptr);
  SDL_DestroyTexture(target);
  // The window's back buffer is drawn anew with the next frame shown.
  skipTest_.forget();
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
  if (compositor_->take(picture, tint, centerX, centerY, w, h, clockwiseDegrees, oneForOne)) return;
  compositor_->flush();
  SDL_Texture* texture = picture.texture;
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a));
  SDL_SetTextureBlendMode(texture, picture.opaque && channel(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (oneForOne) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const SDL_Rect target{static_cast<int>(std::lround(centerX - static_cast<float>(picture.width) * 0.5F)),
                          static_cast<int>(std::lround(centerY - static_cast<float>(picture.height) * 0.5F)), picture.width,
                          picture.height};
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
      compositor_->flush();
      if (element.text) text_->draw(*element.text, element.fontSize, element.bold, element.align, element.color, left, top, w, h);
      continue;
    }
    if (!element.sprite.valid()) {
      compositor_->flush();
      const SDL_FRect target{left, top, w, h};
      SDL_SetRenderDrawBlendMode(&renderer_, channel(element.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(&renderer_, channel(element.color.r), channel(element.color.g), channel(element.color.b),
                             channel(element.color.a));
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
