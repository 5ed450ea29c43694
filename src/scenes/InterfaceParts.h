#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/runtime/UiText.h"
#include "scenes/Palette.h"

namespace tessarine {

class Runtime;
class SceneObject;
class UiButton;

// The pieces every page of the interface is built from: the menu, its pages and dialogs and the game
// screen. Sizes are reference pixels of the 540 x 960 layout.

// The band at the top of the screen that a banner advert may take, which the menu's title and pages
// keep clear of, and the margin the pages keep from the bottom edge.
inline constexpr float kTopBand = 80.0F;
inline constexpr float kPageBottom = 24.0F;
// A question's panel and the opaque card inside its rim.
inline constexpr Vec2 kQuestionPanelSize{460.0F, 320.0F};
inline constexpr Vec2 kQuestionCardSize{436.0F, 296.0F};

// An interface object with its rectangle, for the caller to place.
SceneObject& addUiObject(Runtime& runtime, const std::string& name, SceneObject* parent);
// An interface object of `size` around the `anchor` point of its parent, moved by `offset`.
SceneObject& addElement(Runtime& runtime, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 offset = {});

// Inward distances from the edges of a parent.
struct Insets {
  float left = 0.0F;
  float bottom = 0.0F;
  float right = 0.0F;
  float top = 0.0F;
};

// A label over its parent less the insets.
UiText& addText(Runtime& runtime, const std::string& name, SceneObject& parent, const std::string& text, float size, Color color,
                TextAlign align = TextAlign::Center, Insets insets = {}, bool bold = true);

// A page over the menu, in the dark card colour: as tall as the 540 x 960 layout below the top band
// less the bottom margin, and as wide as a portrait screen, so that it keeps its proportions on wide
// screens.
SceneObject& addPageCard(Runtime& runtime, const std::string& name);

// A page's title, bold and white across the top of the page, `top` pixels below its top edge.
UiText& addPageHeading(Runtime& runtime, const std::string& name, SceneObject& page, const std::string& text, Vec2 size, float top);

// The centre of a row `height` high whose top edge is `top` pixels below its parent's top, for rows
// anchored at the top middle of their parent.
inline Vec2 rowAt(float top, float height, float x = 0.0F) { return {x, -(top + height * 0.5F)}; }

// A column of rows from a parent's top down, each row holding one button across the column or several
// side by side, sharing its width.
struct ButtonColumn {
  float firstTop;  // the first row's top edge, below the parent's top
  float width;
  float rowHeight;
  float rowGap;
  float sideGap;

  float heightOf(std::size_t rows) const;
  float rowTop(std::size_t row) const { return firstTop + static_cast<float>(row) * (rowHeight + rowGap); }
  float buttonWidth(std::size_t count) const;
  // The centre of button `place` of `count` in row `row`, anchored at the parent's top middle.
  Vec2 centreOf(std::size_t row, std::size_t place, std::size_t count) const;
};

// A button's face and label. Without a face, the label alone is the button.
struct ButtonLook {
  const char* face;  // sprite name, or null for a label alone
  Color faceTint;
  Color labelColor;
  float fontSize;
  float iconSize = 44.0F;
};

inline constexpr ButtonLook kPrimaryLook{"ui/button", palette::kLightFace, palette::kNavyText, 34.0F};
inline constexpr ButtonLook kSecondaryLook{"ui/button", palette::kSteelFace, palette::kWhiteText, 32.0F};
inline constexpr ButtonLook kDailyLook{"ui/button", palette::kDailyFace, palette::kNavyText, 34.0F};
inline constexpr ButtonLook kDangerLook{"ui/button", palette::kDangerFace, palette::kWhiteText, 32.0F};
inline constexpr ButtonLook kRoundLook{"ui/button-small", palette::kLightFace, palette::kNavyText, 34.0F};
inline constexpr ButtonLook kTextOnlyLook{nullptr, palette::kLightFace, palette::kLinkText, 30.0F};

// A pressable face: its picture (none for a null face) and its button, whose press plays `click`
// first where one is given. The caller places it and adds the action.
UiButton& addPressable(Runtime& runtime, const std::string& name, SceneObject& parent, const char* face, Color tint,
                       const std::function<void()>& click);

// What a button holds besides its face: an icon at the left in the label's colour (alone in the middle
// when there is no label), and the label, centred clear of the icon unless `labelInsets` say otherwise.
// Its parts are named after it: the menu's "NameLabel", the game screen's "Name Label", unless the icon
// has a name of its own.
struct ButtonContent {
  const char* icon = nullptr;
  const Insets* labelInsets = nullptr;
  const char* partSeparator = "";
  const char* iconName = nullptr;
};

// A placed button whose press plays `click` (when given) and then runs its action.
SceneObject& addButton(Runtime& runtime, const std::string& name, SceneObject& parent, const std::string& label, const ButtonLook& look,
                       Vec2 anchor, Vec2 size, Vec2 offset, const std::function<void()>& click, const std::function<void()>& action,
                       const ButtonContent& content = {});

// A dialog's frame: a shade over the whole of its parent (the screen where there is none) that keeps
// what lies below from being pressed, and the panel picture with an opaque card just inside its
// translucent rim, so that nothing behind shows through the question.
struct DialogFrame {
  SceneObject* shade;
  SceneObject* panel;
};
struct DialogNames {
  std::string shade;
  std::string card;
  std::string panel;
};
DialogFrame addDialogFrame(Runtime& runtime, SceneObject* parent, const DialogNames& names, Color shade, Vec2 panelSize, Vec2 cardSize,
                           Vec2 offset = {});

}  // namespace tessarine
