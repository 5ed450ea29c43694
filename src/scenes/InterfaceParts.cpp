/*
 * Builds interface pieces as objects created through the runtime, each given a rectangle and then
 * whatever picture, text or button it needs. The small helpers feed the larger ones: addButton
 * starts from addPressable, then adds its icon with addElement and its label with addText, while
 * headings and dialog frames are placed through addElement. ButtonColumn creates nothing; it only
 * computes sizes and centres that a caller can pass on as offsets. Positions count upwards from an
 * anchor, so a row below its parent's top has a negative y.
 */
#include "scenes/InterfaceParts.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"

namespace tessarine {

SceneObject& addUiObject(Runtime& runtime, const std::string& name, SceneObject* parent) {
  SceneObject& object = runtime.createObject(name, parent);
  object.add<UiRect>();
  return object;
}

SceneObject& addElement(Runtime& runtime, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  SceneObject& element = runtime.createObject(name, parent);
  element.add<UiRect>().place(anchor, size, offset);
  return element;
}

UiText& addText(Runtime& runtime, const std::string& name, SceneObject& parent, const std::string& text, float size, Color color,
                TextAlign align, Insets insets, bool bold) {
  SceneObject& label = runtime.createObject(name, &parent);
  label.add<UiRect>().stretch(insets.left, insets.bottom, insets.right, insets.top);
  UiText& content = label.add<UiText>(text, size, color);
  content.bold = bold;
  content.align = align;
  return content;
}

SceneObject& addPageCard(Runtime& runtime, const std::string& name) {
  // The height is 960 - 80 - 24 = 856. Since the top band is larger than the bottom margin, the
  // centre moves by (24 - 80) / 2 = -28, which puts the edges at 400 and -456 from the middle of a
  // 960-high layout.
  constexpr Vec2 kCardSize{500.0F, 960.0F - kTopBand - kPageBottom};
  SceneObject& card = runtime.createObject(name);
  card.add<UiRect>().place({0.5F, 0.5F}, kCardSize, {0.0F, (kPageBottom - kTopBand) * 0.5F});
  card.add<UiImage>(Sprite{}, palette::kCard);
  return card;
}

UiText& addPageHeading(Runtime& runtime, const std::string& name, SceneObject& page, const std::string& text, Vec2 size, float top) {
  constexpr float kHeadingSize = 38.0F;
  // rowAt assumes this top-middle anchor: a heading 50 high with `top` 20 gets its centre at y =
  // -45.
  SceneObject& heading = addElement(runtime, name, &page, {0.5F, 1.0F}, size, rowAt(top, size.y));
  UiText& title = heading.add<UiText>(text, kHeadingSize, palette::kWhiteText);
  title.bold = true;
  return title;
}

float ButtonColumn::heightOf(std::size_t rows) const {
  // Zero rows are handled apart because `rows - 1` is unsigned and would wrap round to a huge gap
  // count. Three rows of 60 with gaps of 10 give 200.
  return rows == 0 ? 0.0F : static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * rowGap;
}

// `count` divides the result, so it must be at least 1. A width of 400 with side gaps of 20 gives
// two buttons of 190 each.
float ButtonColumn::buttonWidth(std::size_t count) const {
  const auto buttons = static_cast<float>(count);
  return (width - (buttons - 1.0F) * sideGap) / buttons;
}

// Both `row` and `place` count from zero. With width 400, side gap 20 and two buttons of 190, the
// centres lie at x = -105 and 105.
Vec2 ButtonColumn::centreOf(std::size_t row, std::size_t place, std::size_t count) const {
  const float button = buttonWidth(count);
  const float x = -width * 0.5F + button * 0.5F + static_cast<float>(place) * (button + sideGap);
  return rowAt(rowTop(row), rowHeight, x);
}

UiButton& addPressable(Runtime& runtime, const std::string& name, SceneObject& parent, const char* face, Color tint,
                       const std::function<void()>& click) {
  SceneObject& object = addUiObject(runtime, name, &parent);
  if (face) object.add<UiImage>(runtime.sprite(face), tint);
  UiButton& button = object.add<UiButton>();
  // An empty `click` is skipped here; the sound has to be registered before the caller's action to
  // play first.
  if (click) button.onPress(click);
  return button;
}

SceneObject& addButton(Runtime& runtime, const std::string& name, SceneObject& parent, const std::string& label, const ButtonLook& look,
                       Vec2 anchor, Vec2 size, Vec2 offset, const std::function<void()>& click, const std::function<void()>& action,
                       const ButtonContent& content) {
  UiButton& press = addPressable(runtime, name, parent, look.face, look.faceTint, click);
  press.onPress(action);
  SceneObject& button = press.object();
  // addPressable leaves its rectangle unplaced, so it gets its position here.
  button.get<UiRect>()->place(anchor, size, offset);
  const bool iconOnly = label.empty();
  const std::string part = name + content.partSeparator;
  if (content.icon) {
    const Vec2 iconBox{look.iconSize, look.iconSize};
    const std::string iconName = content.iconName ? content.iconName : part + "Icon";
    SceneObject& picture = iconOnly ? addElement(runtime, iconName, &button, {0.5F, 0.5F}, iconBox)
                                    : addElement(runtime, iconName, &button, {0.0F, 0.5F}, iconBox, {44.0F, 0.0F});
    // The icon lies over the button's face, so it must let the pointer through for presses on it
    // to reach the button.
    picture.add<UiImage>(runtime.sprite(content.icon), look.labelColor).blocksPointer = false;
  }
  // A 44-pixel icon centred 44 from the left edge ends at 66, leaving 6 pixels before the label's
  // inset of 72. The right inset matches only to keep the label centred.
  if (!iconOnly) {
    // The label stays centred on the button, clear of the icon on either side.
    const Insets clearOfIcon = content.icon ? Insets{72.0F, 0.0F, 72.0F, 0.0F} : Insets{};
    addText(runtime, part + "Label", button, label, look.fontSize, look.labelColor, TextAlign::Center,
            content.labelInsets ? *content.labelInsets : clearOfIcon);
  }
  return button;
}

DialogFrame addDialogFrame(Runtime& runtime, SceneObject* parent, const DialogNames& names, Color shade, Vec2 panelSize, Vec2 cardSize,
                           Vec2 offset) {
  SceneObject& backdrop = runtime.createObject(names.shade, parent);
  backdrop.add<UiRect>().stretch();
  backdrop.add<UiImage>(Sprite{}, shade);
  // The card is made before the panel and shares its centre and offset, so the panel picture lies
  // over it. A 436 x 296 card in a 460 x 320 panel leaves a rim of 12 on each side.
  addElement(runtime, names.card, &backdrop, {0.5F, 0.5F}, cardSize, offset).add<UiImage>(Sprite{}, palette::kDialogCard);
  SceneObject& panel = addElement(runtime, names.panel, &backdrop, {0.5F, 0.5F}, panelSize, offset);
  panel.add<UiImage>(runtime.sprite("ui/panel"));
  return {&backdrop, &panel};
}

}  // namespace tessarine
