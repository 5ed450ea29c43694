#include "platform/desktop/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/PlaceholderAdService.h"
#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/TextRenderer.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/Log.h"

namespace tessarine {

namespace {

Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); }

}  // namespace

SdlDisplay::SdlDisplay(SDL_Window& window, SDL_Renderer& renderer, const std::string& spritesFolder, Log& log)
    : window_(window),
      renderer_(renderer),
      log_(log),
      textures_(std::make_unique<SpriteTextures>(renderer, spritesFolder, log)),
      text_(std::make_unique<TextRenderer>(renderer, log)) {}

SdlDisplay::~SdlDisplay() {
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

bool SdlDisplay::prepareFrameTexture(int width, int height) {
  if (frameTexture_ && width == frameWidth_ && height == frameHeight_) return true;
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  frameTexture_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, std::max(1, width), std::max(1, height));
  frameWidth_ = width;
  frameHeight_ = height;
  if (!frameTexture_) log_.warning(std::string("Drawing straight to the window (no frame texture): ") + SDL_GetError());
  return frameTexture_ != nullptr;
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
  const bool offscreen = prepareFrameTexture(frame.width, frame.height);
  if (offscreen) SDL_SetRenderTarget(&renderer_, frameTexture_);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&renderer_, channel(frame.background.r), channel(frame.background.g), channel(frame.background.b), 255);
  SDL_RenderClear(&renderer_);
  drawSprites(frame);
  drawInterface(frame);
  if (offscreen) {
    SDL_SetRenderTarget(&renderer_, nullptr);
    SDL_RenderCopy(&renderer_, frameTexture_, nullptr, nullptr);
  }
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

std::optional<RgbImage> SdlDisplay::capture() {
  if (!frameTexture_) return std::nullopt;
  RgbImage image{frameWidth_, frameHeight_, {}};
  image.pixels.resize(static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_) * 3);
  SDL_SetRenderTarget(&renderer_, frameTexture_);
  const bool read = SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), frameWidth_ * 3) == 0;
  SDL_SetRenderTarget(&renderer_, nullptr);
  if (!read) {
    log_.warning(std::string("Could not read the screen: ") + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

void SdlDisplay::drawSprites(const DrawList& frame) {
  const float width = static_cast<float>(frame.width);
  const float height = static_cast<float>(frame.height);
  const float pixelsPerUnit = height / (2.0F * std::max(frame.camera.halfHeight, 0.001F));
  for (const SpriteDraw& sprite : frame.sprites) {
    const float w = std::fabs(sprite.size.x) * pixelsPerUnit;
    const float h = std::fabs(sprite.size.y) * pixelsPerUnit;
    const float x = (sprite.position.x - frame.camera.center.x) * pixelsPerUnit + width * 0.5F;
    const float y = height * 0.5F - (sprite.position.y - frame.camera.center.y) * pixelsPerUnit;
    if (x + w < -w || x - w > width + w || y + h < -h || y - h > height + h) continue;  // far off screen
    SDL_Texture* texture = textures_->get(sprite.sprite, w, h);
    if (!texture) continue;
    SDL_SetTextureColorMod(texture, channel(sprite.tint.r), channel(sprite.tint.g), channel(sprite.tint.b));
    SDL_SetTextureAlphaMod(texture, channel(sprite.tint.a));
    const SDL_FRect target{x - w * 0.5F, y - h * 0.5F, w, h};
    // Our rotation turns counter-clockwise on screen; SDL's angle turns clockwise.
    SDL_RenderCopyExF(&renderer_, texture, nullptr, &target, -static_cast<double>(sprite.rotation), nullptr, SDL_FLIP_NONE);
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
      if (element.text) text_->draw(*element.text, element.fontSize, element.bold, element.align, element.color, left, top, w, h);
      continue;
    }
    const SDL_FRect target{left, top, w, h};
    if (!element.sprite.valid()) {
      SDL_SetRenderDrawColor(&renderer_, channel(element.color.r), channel(element.color.g), channel(element.color.b), channel(element.color.a));
      SDL_RenderFillRectF(&renderer_, &target);
      continue;
    }
    SDL_Texture* texture = textures_->get(element.sprite, w, h);
    if (!texture) continue;
    SDL_SetTextureColorMod(texture, channel(element.color.r), channel(element.color.g), channel(element.color.b));
    SDL_SetTextureAlphaMod(texture, channel(element.color.a));
    SDL_RenderCopyF(&renderer_, texture, nullptr, &target);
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
