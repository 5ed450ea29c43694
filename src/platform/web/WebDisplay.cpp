#include "platform/web/WebDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/facilities/PlaceholderAdService.h"
#include "platform/runtime/DrawList.h"
#include "platform/web/BridgeCodes.h"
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
    toldAccessible_.clear();
    accessibleTold_ = false;
  }
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  tsr_frame_begin(frame.width, frame.height, frame.background.r, frame.background.g, frame.background.b);
  drawSprites(frame);
  drawInterface(frame);
  tellAccessible(frame.accessible, static_cast<float>(frame.height));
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
  using bridge::TextAlignCode;
  const TextAlignCode code = element.align == TextAlign::Left    ? TextAlignCode::Left
                             : element.align == TextAlign::Right ? TextAlignCode::Right
                                                                 : TextAlignCode::Centre;
  const int align = static_cast<int>(code);
  LabelState now{text, values, align, element.bold};
  LabelState& told = labels_[slot];
  if (told == now) return;
  const bool textChanged = told.align < 0 || told.text != now.text;  // a slot never told has no text the page knows
  told = std::move(now);
  const auto& v = told.values;
  tsr_ui_text(static_cast<int>(slot), textChanged ? told.text.c_str() : nullptr, v[0], v[1], v[2], v[3], v[4], align, told.bold ? 1 : 0,
              v[5], v[6], v[7], v[8]);
}

namespace {

int roleNumber(AccessibleNode::Role role) {
  switch (role) {
    case AccessibleNode::Role::Text: return static_cast<int>(bridge::AccessRoleCode::Text);
    case AccessibleNode::Role::Button: return static_cast<int>(bridge::AccessRoleCode::Button);
    case AccessibleNode::Role::Grid: return static_cast<int>(bridge::AccessRoleCode::Grid);
  }
  return static_cast<int>(bridge::AccessRoleCode::Text);
}

// The page's rectangle of a node or cell: device pixels from the top left.
struct PageBox {
  float left, top, width, height;
};
PageBox pageBox(const PixelRect& rect, float screenHeight) { return {rect.left, screenHeight - rect.top, rect.width(), rect.height()}; }

bool sameNode(const AccessibleNode& told, const AccessibleNode& now) {
  return told.role == now.role && told.id == now.id && told.name == now.name && told.rect == now.rect && told.enabled == now.enabled &&
         told.drawsFocusRing == now.drawsFocusRing && told.focused == now.focused;
}

}  // namespace

void WebDisplay::tellAccessible(const AccessibleTree& tree, float screenHeight) {
  bool toldAny = !accessibleTold_ || toldAccessible_.size() != tree.nodes.size();
  if (toldAccessible_.size() > tree.nodes.size()) toldAccessible_.resize(tree.nodes.size());
  for (std::size_t slot = 0; slot < tree.nodes.size(); ++slot) toldAny = tellNode(slot, tree.nodes[slot], screenHeight) || toldAny;
  if (toldAny) tsr_access_end(static_cast<int>(tree.nodes.size()));
  accessibleTold_ = true;
  for (const std::string& sentence : tree.announcements) tsr_announce(sentence.c_str());
}

bool WebDisplay::tellNode(std::size_t slot, const AccessibleNode& node, float screenHeight) {
  const bool known = slot < toldAccessible_.size();
  if (!known) toldAccessible_.emplace_back();
  AccessibleNode& told = toldAccessible_[slot];
  // A slot that now holds another node is made anew by the page, and hears everything again.
  const bool anew = !known || told.role != node.role || told.id != node.id;
  bool toldAny = false;
  if (anew || !sameNode(told, node)) {
    const PageBox box = pageBox(node.rect, screenHeight);
    tsr_access_node(static_cast<int>(slot), roleNumber(node.role), static_cast<double>(node.id), anew || told.name != node.name ? node.name.c_str() : nullptr,
                    box.left, box.top, box.width, box.height, node.enabled ? 1 : 0, node.drawsFocusRing ? 1 : 0, node.focused ? 1 : 0);
    toldAny = true;
  }
  if (node.role == AccessibleNode::Role::Grid) {
    if (anew || told.columns != node.columns || told.rows != node.rows || told.cursor != node.cursor) {
      tsr_access_grid(static_cast<int>(slot), node.columns, node.rows, node.cursor);
      toldAny = true;
    }
    const bool cellsAnew = anew || told.cells.size() != node.cells.size();
    toldAny = toldAny || cellsAnew || told.cells != node.cells;
    tellCells(slot, node, cellsAnew, screenHeight);
  }
  // Assigned in place: the strings keep their room, so a steady frame allocates nothing.
  told = node;
  told.object = nullptr;
  return toldAny;
}

void WebDisplay::tellCells(std::size_t slot, const AccessibleNode& node, bool anew, float screenHeight) {
  const AccessibleNode& told = toldAccessible_[slot];
  for (std::size_t index = 0; index < node.cells.size(); ++index) {
    const AccessibleCell& cell = node.cells[index];
    const AccessibleCell* before = anew ? nullptr : &told.cells[index];
    if (before && *before == cell) continue;
    const PageBox box = pageBox(cell.rect, screenHeight);
    tsr_access_cell(static_cast<int>(slot), static_cast<int>(index), !before || before->name != cell.name ? cell.name.c_str() : nullptr, box.left,
                    box.top, box.width, box.height);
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
