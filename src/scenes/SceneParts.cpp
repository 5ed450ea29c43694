#include "scenes/SceneParts.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "screens/GameBackgroundEffect.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"

namespace tessarine {

void addServices(Runtime& runtime) {
  runtime.createObject("GameManager").add<GameManager>();
  runtime.createObject("AudioManager").add<AudioManager>();
  runtime.createObject("AnalyticsManager").add<AnalyticsManager>();
  runtime.createObject("AdManager").add<AdManager>();
}

SceneObject& addTurningBackground(Runtime& runtime, const std::string& picture, float cameraHalfHeight, int drawOrder) {
  const ScreenSize screen = runtime.screenSize();
  const float aspect = static_cast<float>(std::max(1, screen.width)) / static_cast<float>(std::max(1, screen.height));
  const float halfWidth = cameraHalfHeight * aspect;
  const float side = 2.0F * std::sqrt(halfWidth * halfWidth + cameraHalfHeight * cameraHalfHeight);
  SceneObject& background = runtime.createObject("Background");
  background.add<SpriteNode>(runtime.sprite(picture), drawOrder).size = {side, side};
  background.add<GameBackgroundEffect>();
  return background;
}

}  // namespace tessarine
