/*
 * Converts between world units and screen pixels for a camera that does not turn. The static
 * functions work from a CameraView and a pixel size alone, and the sprite placement and
 * worldToScreen both go through project, so they agree on every point. The member functions read
 * the screen size and the object's position afresh on each call and keep nothing.
 */
#include "platform/runtime/OrthographicCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tessarine {

float OrthographicCamera::aspect() const {
  const ScreenSize screen = runtime().screenSize();
  // A screen without height counts as square, which avoids a division by zero.
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0F;
}

float OrthographicCamera::pixelsPerUnit(const CameraView& view, int height) {
  // A view 5 units high each way on 1080 pixels gives 1080 / 10 = 108 pixels per unit. The floor
  // of 0.001 keeps a zero or negative half-height from dividing by zero or flipping the picture.
  return static_cast<float>(height) / (2.0F * std::max(view.halfHeight, 0.001F));
}

Vec2 OrthographicCamera::project(const CameraView& view, int width, int height, Vec3 world) {
  const float scale = pixelsPerUnit(view, height);
  return {static_cast<float>(width) * 0.5F + (world.x - view.center.x) * scale,
          static_cast<float>(height) * 0.5F + (world.y - view.center.y) * scale};
}

void OrthographicCamera::placeOnScreen(const CameraView& view, int width, int height, SpriteDraw& sprite) {
  const float scale = pixelsPerUnit(view, height);
  sprite.pixelCenter = project(view, width, height, sprite.position);
  // A sprite's size may be negative; its extent in pixels never is.
  sprite.pixelSize = {std::fabs(sprite.size.x) * scale, std::fabs(sprite.size.y) * scale};
}

void OrthographicCamera::placeOnScreen(DrawList& frame) {
  for (SpriteDraw& sprite : frame.sprites) placeOnScreen(frame.camera, frame.width, frame.height, sprite);
}

Vec3 OrthographicCamera::worldToScreen(Vec3 world) const {
  const ScreenSize screen = runtime().screenSize();
  const Vec3 center = object().transform().position();
  const Vec2 pixels = project({{center.x, center.y}, halfHeight, aspect()}, screen.width, screen.height, world);
  return {pixels.x, pixels.y, world.z};
}

Vec3 OrthographicCamera::screenToWorld(Vec2 pixels) const {
  const ScreenSize screen = runtime().screenSize();
  const Vec3 center = object().transform().position();
  const float halfWidth = halfHeight * aspect();
  // A missing dimension counts as one pixel, so the divisions below stay finite.
  const float width = static_cast<float>(screen.width > 0 ? screen.width : 1);
  const float height = static_cast<float>(screen.height > 0 ? screen.height : 1);
  // Maps 0..width to -1..1 and scales by the half extent: on 1920 pixels, x = 1440 gives 0.5, half
  // of halfWidth right of the centre.
  return {center.x + (pixels.x / width * 2.0F - 1.0F) * halfWidth, center.y + (pixels.y / height * 2.0F - 1.0F) * halfHeight, 0.0F};
}

}  // namespace tessarine
