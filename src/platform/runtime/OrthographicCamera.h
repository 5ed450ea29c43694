#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/Math.h"

namespace tessarine {

// The scene's camera: it looks down the forward axis at its object's x and y, sees `halfHeight` world
// units above and below its centre, and takes its aspect from the screen.
class OrthographicCamera : public Component {
 public:
  OrthographicCamera() { skipFrameSteps(); }
  explicit OrthographicCamera(float halfHeightInWorldUnits) : halfHeight(halfHeightInWorldUnits) { skipFrameSteps(); }

  float halfHeight = 5.0F;
  Color background{0.0F, 0.0F, 0.0F, 1.0F};

  float aspect() const;
  // A world point in screen pixels, y from the bottom edge; z is kept.
  Vec3 worldToScreen(Vec3 world) const;
  Vec3 screenToWorld(Vec2 pixels) const;

  // The one projection of the world onto the screen, for a camera seen as `view` on a screen of
  // `width` x `height` pixels: the camera's centre is the screen's centre, its half-height half the
  // screen's height. Every backend draws by it, through the draw list's pixel places.
  static float pixelsPerUnit(const CameraView& view, int height);
  static Vec2 project(const CameraView& view, int width, int height, Vec3 world);
  // Fills a sprite's pixel place (its centre and extent on the screen) from its world place.
  static void placeOnScreen(const CameraView& view, int width, int height, SpriteDraw& sprite);
  // The same for every sprite of a draw list, by the list's own camera and size.
  static void placeOnScreen(DrawList& frame);
};

}  // namespace tessarine
