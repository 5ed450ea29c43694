#pragma once

#include "platform/runtime/Component.h"

namespace tessarine {

// Turns a background picture at a constant speed, counter-clockwise; it holds still while the player's
// "Reduce motion" is on.
class GameBackgroundEffect : public Component {
 public:
  // Degrees per second; the scene may set another value.
  float rotationSpeed = 2.0F;
  // Whether the picture (a square sprite on the same object) keeps as wide as the camera's view is across,
  // so that it covers the whole screen at every angle, also after the window is resized or turned.
  bool coversScreen = false;

  // The side of a square, centred on the view, that covers a view of this half-height and aspect at every
  // angle: the view's diagonal, and a hair more so that no corner pixel shows through.
  static float coveringSide(float halfHeight, float aspect);

 protected:
  void onFrame() override;
  // At rest it turns at a steady rate: the next frame that shows the turn.
  FrameDemand frameDemand() const override;

 private:
  void keepCoveringTheScreen();
};

}  // namespace tessarine
