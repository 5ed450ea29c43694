#include "platform/web/WebDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/PlaceholderAdService.h"
#include "platform/runtime/DrawList.h"
#include "platform/web/WebBridge.h"

namespace tessarine {

ScreenSize WebDisplay::size() const { return {std::max(1, tsr_screen_width()), std::max(1, tsr_screen_height())}; }

void WebDisplay::defineOnce(int spriteId, const std::string& name) {
  if (definedSprites_.insert(spriteId).second) tsr_sprite_define(spriteId, name.c_str());
}

void WebDisplay::present(const DrawList& frame) {
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  tsr_frame_begin(frame.width, frame.height, frame.background.r, frame.background.g, frame.background.b);
  drawSprites(frame);
  drawInterface(frame);
  const int banner = ads_ && ads_->bannerVisible() ? smartBannerHeight(frame.width, frame.height) : 0;
  tsr_frame_end(static_cast<int>(frame.sprites.size()), static_cast<int>(frame.ui.size()), banner);
}

void WebDisplay::drawSprites(const DrawList& frame) {
  const float width = static_cast<float>(frame.width);
  const float height = static_cast<float>(frame.height);
  const float pixelsPerUnit = height / (2.0F * std::max(frame.camera.halfHeight, 0.001F));
  int slot = 0;
  for (const SpriteDraw& sprite : frame.sprites) {
    const int index = slot++;
    if (!sprite.sprite.valid()) {
      tsr_sprite_draw(index, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
      continue;
    }
    defineOnce(sprite.sprite.id(), sprite.sprite.name());
    const float w = std::fabs(sprite.size.x) * pixelsPerUnit;
    const float h = std::fabs(sprite.size.y) * pixelsPerUnit;
    const float x = (sprite.position.x - frame.camera.center.x) * pixelsPerUnit + width * 0.5F;
    const float y = height * 0.5F - (sprite.position.y - frame.camera.center.y) * pixelsPerUnit;
    // Our rotation turns counter-clockwise on screen; the page's turns clockwise.
    tsr_sprite_draw(index, sprite.sprite.id(), x - w * 0.5F, y - h * 0.5F, w, h, -sprite.rotation, sprite.tint.r, sprite.tint.g,
                    sprite.tint.b, sprite.tint.a);
  }
}

void WebDisplay::drawInterface(const DrawList& frame) {
  const float height = static_cast<float>(frame.height);
  if (lastTexts_.size() < frame.ui.size()) lastTexts_.resize(frame.ui.size());
  int slot = 0;
  for (const UiDraw& element : frame.ui) {
    const int index = slot++;
    const float left = element.rect.left;
    const float top = height - element.rect.top;
    const float w = element.rect.width();
    const float h = element.rect.height();
    const Color& c = element.color;
    if (element.kind == UiDraw::Kind::Text) {
      const std::string& text = element.text ? *element.text : lastTexts_[static_cast<std::size_t>(index)];
      const bool changed = text != lastTexts_[static_cast<std::size_t>(index)];
      if (changed) lastTexts_[static_cast<std::size_t>(index)] = text;
      const int align = element.align == TextAlign::Left ? 0 : element.align == TextAlign::Right ? 2 : 1;
      tsr_ui_text(index, changed ? text.c_str() : nullptr, left, top, w, h, element.fontSize, align, element.bold ? 1 : 0, c.r, c.g, c.b, c.a);
      continue;
    }
    lastTexts_[static_cast<std::size_t>(index)].clear();
    int spriteId = -1;
    if (element.sprite.valid()) {
      defineOnce(element.sprite.id(), element.sprite.name());
      spriteId = element.sprite.id();
    }
    tsr_ui_image(index, spriteId, left, top, w, h, c.r, c.g, c.b, c.a);
  }
}

std::optional<RgbImage> WebDisplay::capture() {
  if (lastWidth_ <= 0 || lastHeight_ <= 0) return std::nullopt;
  RgbImage image{lastWidth_, lastHeight_, {}};
  image.pixels.resize(static_cast<std::size_t>(lastWidth_) * static_cast<std::size_t>(lastHeight_) * 3);
  if (!tsr_capture(image.pixels.data(), lastWidth_, lastHeight_)) return std::nullopt;
  return image;
}

}  // namespace tessarine
