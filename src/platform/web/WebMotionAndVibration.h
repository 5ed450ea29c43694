#pragma once

#include "platform/facilities/MotionAndVibration.h"

namespace tessarine {

// The browser's prefers-reduced-motion query and navigator.vibrate, asked once when the game starts.
class WebMotionAndVibration : public MotionAndVibration {
 public:
  WebMotionAndVibration();
  bool systemReducesMotion() const override { return reducesMotion_; }
  bool canVibrate() const override { return canVibrate_; }
  void vibrate(int milliseconds) override;

 private:
  bool reducesMotion_ = false;
  bool canVibrate_ = false;
};

}  // namespace tessarine
