#include "platform/runtime/FocusNavigation.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

namespace {

// How far `to` lies on the side of `from` that the arrow points to, and how far off that line; absent
// when it does not lie on that side at all.
struct Offset {
  float along = 0.0F;
  float across = 0.0F;
};

// The gap between two spans of one axis, none where they overlap.
float gapBetween(float lowA, float highA, float lowB, float highB) { return std::max(0.0F, std::max(lowA, lowB) - std::min(highA, highB)); }

std::optional<Offset> offsetTowards(const PixelRect& from, const PixelRect& to, FocusStep step) {
  const Vec2 a = from.center();
  const Vec2 b = to.center();
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float columnGap = gapBetween(from.left, from.right, to.left, to.right);
  const float rowGap = gapBetween(from.bottom, from.top, to.bottom, to.top);
  float along = 0.0F;
  float centresAside = 0.0F;
  float gapAside = 0.0F;  // none when the two share a stretch of the line
  switch (step) {
    case FocusStep::Left: along = -dx, centresAside = std::fabs(dy), gapAside = rowGap; break;
    case FocusStep::Right: along = dx, centresAside = std::fabs(dy), gapAside = rowGap; break;
    case FocusStep::Up: along = dy, centresAside = std::fabs(dx), gapAside = columnGap; break;
    case FocusStep::Down: along = -dy, centresAside = std::fabs(dx), gapAside = columnGap; break;
    case FocusStep::Next:
    case FocusStep::Previous: return std::nullopt;
  }
  // Half a pixel of slack keeps buttons in one row from counting as above or below each other. A button
  // that shares a stretch of the line with the focused one is in line with it (the pair of half-width
  // buttons under a wide one both are); one further aside than ahead lies on another side.
  if (along <= 0.5F) return std::nullopt;
  if (gapAside == 0.0F) return Offset{along, 0.0F};
  if (centresAside > along) return std::nullopt;
  return Offset{along, centresAside};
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
