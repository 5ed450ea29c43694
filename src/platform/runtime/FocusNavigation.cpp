#include "platform/runtime/FocusNavigation.h"

#include <cmath>

namespace tessarine {

namespace {

// How far `to` lies on the side of `from` that the arrow points to, and how far off that line; absent
// when it does not lie on that side at all.
struct Offset {
  float along = 0.0F;
  float across = 0.0F;
};

std::optional<Offset> offsetTowards(const PixelRect& from, const PixelRect& to, FocusStep step) {
  const Vec2 a = from.center();
  const Vec2 b = to.center();
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  Offset offset;
  switch (step) {
    case FocusStep::Left: offset = {-dx, std::fabs(dy)}; break;
    case FocusStep::Right: offset = {dx, std::fabs(dy)}; break;
    case FocusStep::Up: offset = {dy, std::fabs(dx)}; break;
    case FocusStep::Down: offset = {-dy, std::fabs(dx)}; break;
    case FocusStep::Next:
    case FocusStep::Previous: return std::nullopt;
  }
  // Half a pixel of slack keeps buttons in one row from counting as above or below each other; a button
  // further aside than ahead lies on another side.
  if (offset.along <= 0.5F || offset.across > offset.along) return std::nullopt;
  return offset;
}

}  // namespace

std::size_t focusAfter(const std::vector<PixelRect>& buttons, std::size_t focused, FocusStep step) {
  const std::size_t count = buttons.size();
  if (count == 0) return 0;
  if (focused >= count) return 0;
  if (step == FocusStep::Next) return (focused + 1) % count;
  if (step == FocusStep::Previous) return (focused + count - 1) % count;

  std::optional<std::size_t> best;
  float bestScore = 0.0F;
  for (std::size_t i = 0; i < count; ++i) {
    if (i == focused) continue;
    const std::optional<Offset> offset = offsetTowards(buttons[focused], buttons[i], step);
    if (!offset) continue;
    // Off-line distance counts double, so that the button straight ahead wins over a nearer one aside.
    const float score = offset->along + 2.0F * offset->across;
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best.value_or(focused);
}

}  // namespace tessarine
