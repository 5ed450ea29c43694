#include "screens/StarburstEffect.h"

#include <algorithm>
#include <numbers>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "screens/SlowTurn.h"

namespace tessarine {

namespace {

constexpr float kLowestSpeed = 2.0F;
constexpr float kHighestSpeed = 40.0F;
// Degrees per second gained for each second pressed, and lost for each second not pressed.
constexpr float kRise = 2.0F;
constexpr float kFall = 4.0F;

}  // namespace

// The turn uses the speed from before this frame's change, so a press shows in the next frame's turn.
void StarburstEffect::onFrame() {
  turn();
  changeSpeed();
  keepSpeedWithinLimits();
  pressed = false;
}

// With the player's "Reduce motion" the rays hold still, however long the title is pressed.
void StarburstEffect::turn() { turnSlowly(object().transform(), runtime().frameTime(), rotationSpeed); }

// While pressed, or slowing down from a press, its speed changes every frame.
FrameDemand StarburstEffect::frameDemand() const {
  if (pressed || rotationSpeed > kLowestSpeed) return FrameDemand::nextFrame();
  if (PlayerSettings::current().reduceMotion) return FrameDemand::followsOthers();
  const SpriteNode* picture = object().get<SpriteNode>();
  const float side = picture ? std::max(picture->size.x, picture->size.y) * object().transform().lossyScale().x : 1.0F;
  return runtime().steadyTurnDemand(rotationSpeed, 0.5F * side * std::numbers::sqrt2_v<float>);
}

void StarburstEffect::changeSpeed() {
  const float frameTime = runtime().frameTime();
  rotationSpeed += pressed ? kRise * frameTime : -kFall * frameTime;
}

// Without a press the fall is undone here every frame, so the resting speed is exactly the lowest.
void StarburstEffect::keepSpeedWithinLimits() {
  if (rotationSpeed > kHighestSpeed) {
    rotationSpeed = kHighestSpeed;
  } else if (rotationSpeed < kLowestSpeed) {
    rotationSpeed = kLowestSpeed;
  }
}

}  // namespace tessarine
