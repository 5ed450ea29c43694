#include "platform/web/WebDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/facilities/PlaceholderAdService.h"
#include "platform/runtime/DrawList.h"
#include "platform/web/BridgeCodes.h"
#include "platform/web/WebBridge.h"

namespace tessarine {

ScreenSize WebDisplay::pageSize() const { return {std::max(1, tsr_screen_width()), std::max(1, tsr_screen_height())}; }

ScreenSize WebDisplay::size() const {
  if (sizeHolds_ == 0) return pageSize();
  if (!heldSize_) heldSize_ = pageSize();
  return *heldSize_;
}

WebDisplay::SizeHeld::SizeHeld(const WebDisplay& display) : display_(display) { ++display_.sizeHolds_; }

WebDisplay::SizeHeld::~SizeHeld() {
  if (--display_.sizeHolds_ == 0) display_.heldSize_.reset();
}

void WebDisplay::defineOnce(int spriteId, const std::string& name) {
  if (definedSprites_.insert(spriteId).second) tsr_sprite_define(spriteId, name.c_str());
}

namespace {

// The place of a byte of UTF-8 words in the page's UTF-16 string: one unit for each character that starts
// before it, two for those beyond the basic plane; -1 past the end.
int utf16IndexOf(const std::string& words, std::size_t byte) {
  if (byte >= words.size()) return -1;
  int units = 0;
  for (std::size_t i = 0; i < byte; ++i) {
    const auto b = static_cast<unsigned char>(words[i]);
    if ((b & 0xC0U) != 0x80U) units += b >= 0xF0U ? 2 : 1;
  }
  return units;
}

// What a page element shows: a sprite or picture's place, turn, tint and picture, a label's as well
// as its words and type. Another object drawing the same in the slot is nothing to the page.
constexpr std::uint8_t kShown = kMoved | kTurned | kTinted | kSwapped | kReworded | kRestyled;

// The page reads the marks by the bridge's table.
constexpr bool sameBit(DrawMark mark, bridge::DrawMarkCode code) { return static_cast<int>(mark) == static_cast<int>(code); }
static_assert(sameBit(kMoved, bridge::DrawMarkCode::Moved) && sameBit(kTurned, bridge::DrawMarkCode::Turned) &&
              sameBit(kTinted, bridge::DrawMarkCode::Tinted) && sameBit(kSwapped, bridge::DrawMarkCode::Swapped) &&
              sameBit(kReworded, bridge::DrawMarkCode::Reworded) && sameBit(kRestyled, bridge::DrawMarkCode::Restyled) &&
              sameBit(kReassigned, bridge::DrawMarkCode::Reassigned));

}  // namespace

void WebDisplay::present(const DrawList& frame) {
  if (frame.width != lastWidth_ || frame.height != lastHeight_) {
    toldAccessible_.clear();  // a new screen size: the page hears the reader's tree again
    accessibleTold_ = false;
  }
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  tsr_frame_begin(frame.width, frame.height, frame.background.r, frame.background.g, frame.background.b, frame.time);
  drawSprites(frame);
  drawInterface(frame);
  tellAccessible(frame.accessible, static_cast<float>(frame.height));
  // Slots past the end are hidden by the page: should they come back, they are marked new.
  const int banner = ads_ && ads_->bannerVisible() ? smartBannerHeight(frame.width, frame.height) : 0;
  tsr_frame_end(static_cast<int>(frame.sprites.size()), static_cast<int>(frame.ui.size()), banner);
}

// Only the slots the draw marks name are told, with the marks: the page changes only what they say.
void WebDisplay::drawSprites(const DrawList& frame) {
  const float height = static_cast<float>(frame.height);
  for (std::size_t slot = 0; slot < frame.sprites.size(); ++slot) {
    const std::uint8_t marks = frame.marks.sprite(slot) & kShown;
    if (marks == 0) continue;
    const SpriteDraw& sprite = frame.sprites[slot];
    const int index = static_cast<int>(slot);
    if (!sprite.sprite.valid()) {
      tsr_sprite_draw(index, marks, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
      continue;
    }
    const float w = sprite.pixelSize.x;
    const float h = sprite.pixelSize.y;
    const float x = sprite.pixelCenter.x;
    const float y = height - sprite.pixelCenter.y;
    defineOnce(sprite.sprite.id(), sprite.sprite.name());
    // Our rotation turns counter-clockwise on screen; the page's turns clockwise.
    tsr_sprite_draw(index, marks, sprite.sprite.id(), x - w * 0.5F, y - h * 0.5F, w, h, -sprite.rotation, sprite.tint.r, sprite.tint.g,
                    sprite.tint.b, sprite.tint.a);
  }
}

void WebDisplay::drawInterface(const DrawList& frame) {
  const float height = static_cast<float>(frame.height);
  for (std::size_t slot = 0; slot < frame.ui.size(); ++slot) {
    const std::uint8_t marks = frame.marks.element(slot) & kShown;
    if (marks == 0) continue;
    const UiDraw& element = frame.ui[slot];
    const int index = static_cast<int>(slot);
    const float left = element.rect.left;
    const float top = height - element.rect.top;
    const float w = element.rect.width();
    const float h = element.rect.height();
    const Color& c = element.color;
    if (element.kind == UiDraw::Kind::Text) {
      using bridge::TextAlignCode;
      const TextAlignCode code = element.align == TextAlign::Left    ? TextAlignCode::Left
                                 : element.align == TextAlign::Right ? TextAlignCode::Right
                                                                     : TextAlignCode::Centre;
      const int align = static_cast<int>(code);
      // The words cross into the page only when they changed, or when the slot held something else.
      const bool worded = (marks & (kReworded | kSwapped)) != 0;
      const int countAt = worded && element.text && element.counting ? utf16IndexOf(*element.text, element.counting->at) : -1;
      tsr_ui_text(index, marks, worded ? (element.text ? element.text->c_str() : "") : nullptr, left, top, w, h, element.fontSize, align,
                  element.bold ? 1 : 0, c.r, c.g, c.b, c.a, countAt, countAt >= 0 ? element.counting->nextAt : 0.0);
      continue;
    }
    const int spriteId = element.sprite.valid() ? element.sprite.id() : -1;
    if (spriteId >= 0) defineOnce(spriteId, element.sprite.name());
    tsr_ui_image(index, marks, spriteId, left, top, w, h, c.r, c.g, c.b, c.a);
  }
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
    tsr_access_node(static_cast<int>(slot), roleNumber(node.role), static_cast<double>(node.id),
                    anew || told.name != node.name ? node.name.c_str() : nullptr, box.left, box.top, box.width, box.height,
                    node.enabled ? 1 : 0, node.drawsFocusRing ? 1 : 0, node.focused ? 1 : 0);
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
    tsr_access_cell(static_cast<int>(slot), static_cast<int>(index), !before || before->name != cell.name ? cell.name.c_str() : nullptr,
                    box.left, box.top, box.width, box.height);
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
