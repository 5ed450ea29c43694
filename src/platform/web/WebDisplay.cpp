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

bool WebDisplay::changed(std::vector<SlotState>& slots, std::size_t slot, const SlotState& now) {
  if (slots.size() <= slot) slots.resize(slot + 1);
  if (slots[slot] == now) return false;
  slots[slot] = now;
  return true;
}

void WebDisplay::present(const DrawList& frame) {
  if (frame.width != lastWidth_ || frame.height != lastHeight_) {
    sprites_.clear();  // a new screen size: every slot is told again
    images_.clear();
    labels_.clear();
  }
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  tsr_frame_begin(frame.width, frame.height, frame.background.r, frame.background.g, frame.background.b);
  drawSprites(frame);
  drawInterface(frame);
  // Slots past the end are hidden by the page: should they come back, they are told again.
  if (sprites_.size() > frame.sprites.size()) sprites_.resize(frame.sprites.size());
  if (images_.size() > frame.ui.size()) images_.resize(frame.ui.size());
  if (labels_.size() > frame.ui.size()) labels_.resize(frame.ui.size());
  const int banner = ads_ && ads_->bannerVisible() ? smartBannerHeight(frame.width, frame.height) : 0;
  tsr_frame_end(static_cast<int>(frame.sprites.size()), static_cast<int>(frame.ui.size()), banner);
}

void WebDisplay::drawSprites(const DrawList& frame) {
  const float width = static_cast<float>(frame.width);
  const float height = static_cast<float>(frame.height);
  const float pixelsPerUnit = frame.camera.pixelsPerUnit(frame.height);
  int slot = 0;
  for (const SpriteDraw& sprite : frame.sprites) {
    const int index = slot++;
    if (!sprite.sprite.valid()) {
      if (changed(sprites_, static_cast<std::size_t>(index), {-1, {}})) tsr_sprite_draw(index, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
      continue;
    }
    const float w = std::fabs(sprite.size.x) * pixelsPerUnit;
    const float h = std::fabs(sprite.size.y) * pixelsPerUnit;
    const float x = (sprite.position.x - frame.camera.center.x) * pixelsPerUnit + width * 0.5F;
    const float y = height * 0.5F - (sprite.position.y - frame.camera.center.y) * pixelsPerUnit;
    // Our rotation turns counter-clockwise on screen; the page's turns clockwise.
    const SlotState now{sprite.sprite.id(), {x - w * 0.5F, y - h * 0.5F, w, h, -sprite.rotation, sprite.tint.r, sprite.tint.g, sprite.tint.b, sprite.tint.a}};
    if (!changed(sprites_, static_cast<std::size_t>(index), now)) continue;
    defineOnce(sprite.sprite.id(), sprite.sprite.name());
    const auto& v = now.values;
    tsr_sprite_draw(index, now.spriteId, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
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
    const auto at = static_cast<std::size_t>(index);
    if (element.kind == UiDraw::Kind::Text) {
      if (element.text) lastTexts_[at] = *element.text;
      if (at < images_.size()) images_[at] = {};  // the slot holds a label now
      drawLabel(at, element, lastTexts_[at], {left, top, w, h, element.fontSize, c.r, c.g, c.b, c.a});
      continue;
    }
    lastTexts_[at].clear();
    if (at < labels_.size()) labels_[at] = {};  // the slot holds a picture now
    const int spriteId = element.sprite.valid() ? element.sprite.id() : -1;
    if (!changed(images_, at, {spriteId, {left, top, w, h, c.r, c.g, c.b, c.a, 0.0F}})) continue;
    if (spriteId >= 0) defineOnce(spriteId, element.sprite.name());
    tsr_ui_image(index, spriteId, left, top, w, h, c.r, c.g, c.b, c.a);
  }
}

void WebDisplay::drawLabel(std::size_t slot, const UiDraw& element, const std::string& text, const std::array<float, 9>& values) {
  if (labels_.size() <= slot) labels_.resize(slot + 1);
  const int align = element.align == TextAlign::Left ? 0 : element.align == TextAlign::Right ? 2 : 1;
  LabelState now{text, values, align, element.bold};
  LabelState& told = labels_[slot];
  if (told == now) return;
  const bool textChanged = told.align < 0 || told.text != now.text;  // a slot never told has no text the page knows
  told = std::move(now);
  const auto& v = told.values;
  tsr_ui_text(static_cast<int>(slot), textChanged ? told.text.c_str() : nullptr, v[0], v[1], v[2], v[3], v[4], align, told.bold ? 1 : 0,
              v[5], v[6], v[7], v[8]);
}

std::optional<RgbImage> WebDisplay::capture() {
  if (lastWidth_ <= 0 || lastHeight_ <= 0) return std::nullopt;
  RgbImage image{lastWidth_, lastHeight_, {}};
  image.pixels.resize(static_cast<std::size_t>(lastWidth_) * static_cast<std::size_t>(lastHeight_) * 3);
  if (!tsr_capture(image.pixels.data(), lastWidth_, lastHeight_)) return std::nullopt;
  return image;
}

}  // namespace tessarine
