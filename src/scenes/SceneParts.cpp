/*
 * Gives scene builders two shared pieces: a set of service objects, and a turning background whose
 * first size comes from the screen's shape and the camera's half-height.
 */
#include "scenes/SceneParts.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "screens/GameBackgroundEffect.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

namespace tessarine {

void addServices(Runtime& runtime) {
  runtime.createObject("GameManager").add<GameManager>();
  runtime.createObject("PlayerSettings").add<PlayerSettings>();
  runtime.createObject("AudioManager").add<AudioManager>();
  runtime.createObject("AnalyticsManager").add<AnalyticsManager>();
  runtime.createObject("AdManager").add<AdManager>();
}

SceneObject& addTurningBackground(Runtime& runtime, const std::string& picture, float cameraHalfHeight, int drawOrder) {
  const ScreenSize screen = runtime.screenSize();
  // A width or height of zero counts as one pixel, so the division stays defined for a window with
  // no height.
  const float aspect = static_cast<float>(std::max(1, screen.width)) / static_cast<float>(std::max(1, screen.height));
  // For example, 600 x 800 at half-height 5 gives aspect 0.75, a half-diagonal of 6.25 and, with
  // the margin of 1.01, a side of 12.625.
  const float side = GameBackgroundEffect::coveringSide(cameraHalfHeight, aspect);
  SceneObject& background = runtime.createObject("Background");
  background.add<SpriteNode>(runtime.sprite(picture), drawOrder).size = {side, side};
  // From then on the background follows the window's size itself.
  background.add<GameBackgroundEffect>().coversScreen = true;
  return background;
}

}  // namespace tessarine
