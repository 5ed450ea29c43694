/*
 * Computes where interface elements lie, from anchors and offsets to screen pixels and on to world
 * coordinates. Rectangles are worked out afresh on each call, each from the nearest enclosing
 * element, down from the whole screen.
 */
#include "platform/runtime/UiRect.h"

#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tessarine {

void UiRect::place(Vec2 anchor, Vec2 size, Vec2 offset) {
  anchorMin = anchor;
  anchorMax = anchor;
  // A size of 200 by 100 with offset (0, 10) gives corners (-100, -40) and (100, 60).
  offsetMin = {offset.x - size.x * 0.5F, offset.y - size.y * 0.5F};
  offsetMax = {offset.x + size.x * 0.5F, offset.y + size.y * 0.5F};
}

void UiRect::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0.0F, 0.0F};
  anchorMax = {1.0F, 1.0F};
  offsetMin = {left, bottom};
  // Offsets are added to the anchors, so insets from the right and top must be negative.
  offsetMax = {-right, -top};
}

// Only the offsets are scaled. In a parent 800 wide at left 0, anchors of 0.5 with offsets -100
// and 100 at scale 2 give 200 to 600.
PixelRect UiRect::rectWithin(const PixelRect& parent, float scale) const {
  return {parent.left + anchorMin.x * parent.width() + offsetMin.x * scale,
          parent.bottom + anchorMin.y * parent.height() + offsetMin.y * scale,
          parent.left + anchorMax.x * parent.width() + offsetMax.x * scale,
          parent.bottom + anchorMax.y * parent.height() + offsetMax.y * scale};
}

PixelRect UiRect::screenRect() const {
  PixelRect parentRect = runtime().screenRect();
  // Parents without a UiRect are skipped; the first one that has it resolves its own ancestors by
  // recursion, so the walk can stop there.
  for (SceneObject* above = object().parent(); above; above = above->parent()) {
    if (const auto* rect = above->get<UiRect>()) {
      parentRect = rect->screenRect();
      break;
    }
  }
  return rectWithin(parentRect, runtime().uiScale());
}

std::array<Vec3, 4> UiRect::worldCorners() const {
  const PixelRect rect = screenRect();
  const std::array<Vec2, 4> pixels = {{{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}}};
  std::array<Vec3, 4> corners{};
  const OrthographicCamera* camera = runtime().mainCamera();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // Without a main camera the pixel values themselves serve as world coordinates at depth 0.
    corners[i] = camera ? camera->screenToWorld(pixels[i]) : Vec3{pixels[i].x, pixels[i].y, 0.0F};
  }
  return corners;
}

}  // namespace tessarine
