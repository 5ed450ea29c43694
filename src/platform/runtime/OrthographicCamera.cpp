#include "platform/runtime/OrthographicCamera.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tessarine {

float OrthographicCamera::aspect() const {
  const ScreenSize screen = runtime().screenSize();
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0F;
}

Vec3 OrthographicCamera::worldToScreen(Vec3 world) const {
  const ScreenSize screen = runtime().screenSize();
  const Vec3 center = object().transform().position();
  const float halfWidth = halfHeight * aspect();
  const float x = ((world.x - center.x) / halfWidth + 1.0F) * 0.5F * static_cast<float>(screen.width);
  const float y = ((world.y - center.y) / halfHeight + 1.0F) * 0.5F * static_cast<float>(screen.height);
  return {x, y, world.z};
}

Vec3 OrthographicCamera::screenToWorld(Vec2 pixels) const {
  const ScreenSize screen = runtime().screenSize();
  const Vec3 center = object().transform().position();
  const float halfWidth = halfHeight * aspect();
  const float width = static_cast<float>(screen.width > 0 ? screen.width : 1);
  const float height = static_cast<float>(screen.height > 0 ? screen.height : 1);
  return {center.x + (pixels.x / width * 2.0F - 1.0F) * halfWidth, center.y + (pixels.y / height * 2.0F - 1.0F) * halfHeight, 0.0F};
}

}  // namespace tessarine
