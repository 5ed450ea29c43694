#pragma once

#include "platform/runtime/Component.h"

namespace tessarine {

// The starburst behind the menu's title: it turns slowly and speeds up while the player holds a finger
// on the title. From the resting 2 degrees per second a continuous press reaches the top speed of 40
// after 19 seconds; released at 40 it is back at 2 after 9.5 seconds.
class StarburstEffect : public Component {
 public:
  // Degrees per second, counter-clockwise; kept between 2 and 40 from the first frame on.
  float rotationSpeed = 2.0F;
  // A press was reported during this frame; it must be reported again every frame to keep rising.
  bool pressed = false;

  void OnPressed() { pressed = true; }

 protected:
  void onFrame() override;
  // At rest it turns at a steady rate: the next frame that shows the turn.
  FrameDemand frameDemand() const override;

 private:
  void turn();
  void changeSpeed();
  void keepSpeedWithinLimits();
};

}  // namespace tessarine
