#pragma once

#include "platform/runtime/Component.h"

namespace tessarine {

// Turns a background picture at a constant speed, counter-clockwise.
class GameBackgroundEffect : public Component {
 public:
  // Degrees per second; the scene may set another value.
  float rotationSpeed = 2.0F;

 protected:
  void onFrame() override;
};

}  // namespace tessarine
