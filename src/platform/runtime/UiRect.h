#pragma once

#include <array>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tessarine {

// The place of a user-interface element on the screen. Its rectangle is its parent element's (or the
// screen's) rectangle cut by the anchors (fractions 0..1), then moved out by the offsets, which are in
// reference pixels and scale with the screen.
class UiRect : public Component {
 public:
  UiRect() { skipFrameSteps(); }

  Vec2 anchorMin{0.5F, 0.5F};
  Vec2 anchorMax{0.5F, 0.5F};
  Vec2 offsetMin{};
  Vec2 offsetMax{};

  // A box of `size` reference pixels around the anchor point, moved by `offset`.
  void place(Vec2 anchor, Vec2 size, Vec2 offset = {});
  // Fills the parent's rectangle, less the insets (left, bottom, right, top) in reference pixels.
  void stretch(float left = 0.0F, float bottom = 0.0F, float right = 0.0F, float top = 0.0F);

  // The rectangle in screen pixels, y from the bottom edge.
  PixelRect screenRect() const;
  // The four corners in world coordinates of the main camera: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldCorners() const;
  // The rectangle from a known parent rectangle (the runtime uses this while it walks the tree).
  PixelRect rectWithin(const PixelRect& parent, float scale) const;
};

}  // namespace tessarine
