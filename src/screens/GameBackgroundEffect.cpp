#include "screens/GameBackgroundEffect.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "screens/SlowTurn.h"

namespace tessarine {

float GameBackgroundEffect::coveringSide(float halfHeight, float aspect) {
  constexpr float kEdgeMargin = 1.01F;
  const float halfWidth = halfHeight * aspect;
  return 2.0F * std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight) * kEdgeMargin;
}

void GameBackgroundEffect::onFrame() {
  turnSlowly(object().transform(), runtime().frameTime(), rotationSpeed);
  if (coversScreen) keepCoveringTheScreen();
}

FrameDemand GameBackgroundEffect::frameDemand() const {
  if (PlayerSettings::current().reduceMotion) return FrameDemand::followsOthers();
  const SpriteNode* picture = object().get<SpriteNode>();
  const float side = picture ? picture->size.x * object().transform().lossyScale().x : 1.0F;
  return runtime().steadyTurnDemand(rotationSpeed, 0.5F * side * std::numbers::sqrt2_v<float>);
}

// A window made wider than it was when the scene was built (a portrait window turned landscape, or
// maximised) needs a larger square, or its corners would show the dark behind the picture.
void GameBackgroundEffect::keepCoveringTheScreen() {
  const OrthographicCamera* camera = runtime().mainCamera();
  SpriteNode* picture = object().get<SpriteNode>();
  if (!camera || !picture) return;
  const float side = coveringSide(camera->halfHeight, camera->aspect());
  picture->size = {side, side};
}

}  // namespace tessarine
