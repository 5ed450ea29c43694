#pragma once

#include "platform/runtime/Component.h"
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
};

}  // namespace tessarine
