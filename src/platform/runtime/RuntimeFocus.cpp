#include "platform/runtime/Runtime.h"

#include <algorithm>

#include "platform/runtime/FocusNavigation.h"
#include "platform/runtime/RuntimeInternals.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"

namespace tessarine {

// ---------------------------------------------------------------------------------------------------
// The keyboard focus of the user-interface layer

namespace {

std::optional<FocusStep> stepOf(const Input::KeyPress& press) {
  switch (press.key) {
    case Key::Tab: return press.modifiers.shift ? FocusStep::Previous : FocusStep::Next;
    case Key::Left: return FocusStep::Left;
    case Key::Right: return FocusStep::Right;
    case Key::Up: return FocusStep::Up;
    case Key::Down: return FocusStep::Down;
    default: return std::nullopt;
  }
}

}  // namespace

// The buttons the focus may rest on, in the order of the interface tree: live, interactable, open to
// the focus, and not covered by anything that catches the pointer (a dialog's backdrop covers every
// button behind it, so the focus stays within the dialog).
std::vector<Runtime::FocusTarget> Runtime::focusTargets() const {
  std::vector<FocusTarget> targets;
  visitInterface([&](SceneObject& object, const PixelRect& rect) {
    UiButton* button = object.uiButton_;
    if (button && button->interactable && button->focusable && button->isActiveAndEnabled() &&
        buttonAround(uiTargetAt(rect.center())) == button) {
      targets.push_back({button, object.serial(), rect});
    }
  });
  return targets;
}

// After the per-frame steps, so that a component that acts on a key (the board's cursor, the
// tutorial's pages) takes it first: Tab and the arrows show and move the focus, Return presses the
// focused button. The first such key only shows the focus; mouse or touch input hides it.
void Runtime::moveKeyboardFocus() {
  if (input_.pointerUsed_) focusShown_ = false;
  const bool anyKey = std::any_of(input_.keysPressed_.begin(), input_.keysPressed_.end(),
                                  [](const Input::KeyPress& press) { return !press.taken; });
  if (!anyKey && !focusShown_) return;

  const std::vector<FocusTarget> targets = focusTargets();
  std::vector<PixelRect> rects;
  rects.reserve(targets.size());
  for (const FocusTarget& target : targets) rects.push_back(target.rect);
  auto indexOfFocus = [&]() -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (targets[i].serial == focusedSerial_) return i;
    }
    return std::nullopt;
  };
  // A focus whose button went away (a dialog opened over it, a page turned) moves to the first button.
  if (focusShown_ && !indexOfFocus()) focusedSerial_ = targets.empty() ? 0 : targets.front().serial;

  for (Input::KeyPress& press : input_.keysPressed_) {
    if (press.taken || targets.empty()) continue;
    const std::optional<FocusStep> step = stepOf(press);
    if (!step && press.key != Key::Return) continue;
    press.taken = true;
    const std::optional<std::size_t> focused = indexOfFocus();
    if (!focusShown_ || !focused) {
      focusShown_ = true;
      if (!focused) focusedSerial_ = targets.front().serial;
      continue;
    }
    if (step) {
      focusedSerial_ = targets[focusAfter(rects, *focused, *step)].serial;
    } else {
      targets[*focused].button->press();
      break;  // the press may change the whole interface: the frame's later keys are left unread
    }
  }
}

UiButton* Runtime::focusedButton() const {
  if (!focusShown_) return nullptr;
  for (const FocusTarget& target : focusTargets()) {
    if (target.serial == focusedSerial_) return target.button;
  }
  return nullptr;
}

// The ring: the focused button's own plate drawn larger behind it, in a warm colour, with a dark gap
// between, so that it follows the button's shape whatever it is. A button without a plate (a label
// that presses) gets a warm frame around its rectangle instead, leaving what lies behind it visible.
void Runtime::drawFocusRing(const SceneObject& object, const PixelRect& rect, float scale) {
  const UiImage* plate = object.uiImage_;
  auto add = [&](const PixelRect& where, Color color, Sprite sprite) {
    UiDraw& drawn = drawList_.ui.emplace_back();
    drawn.kind = UiDraw::Kind::FocusRing;
    drawn.object = &object;
    drawn.rect = where;
    drawn.color = color;
    drawn.sprite = sprite;
  };
  auto grown = [&](float by) {
    return PixelRect{rect.left - by * scale, rect.bottom - by * scale, rect.right + by * scale, rect.top + by * scale};
  };
  if (plate && plate->live_ && plate->sprite.valid()) {
    add(grown(kFocusRingOuter), kFocusRingColor, plate->sprite);
    add(grown(kFocusRingGap), kFocusGapColor, plate->sprite);
    return;
  }
  const PixelRect outer = grown(kFocusRingGap + kFocusFrameWidth);
  const PixelRect inner = grown(kFocusRingGap);
  add({outer.left, outer.bottom, outer.right, inner.bottom}, kFocusRingColor, {});
  add({outer.left, inner.top, outer.right, outer.top}, kFocusRingColor, {});
  add({outer.left, inner.bottom, inner.left, inner.top}, kFocusRingColor, {});
  add({inner.right, inner.bottom, outer.right, inner.top}, kFocusRingColor, {});
}

}  // namespace tessarine
