#include "scenes/GameScene.h"

#include <cmath>

#include "board/GameBoostrap.h"
#include "platform/OrthographicCamera.h"
#include "platform/Runtime.h"
#include "platform/SceneCatalog.h"
#include "platform/SceneObject.h"
#include "platform/SpriteNode.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GameHud.h"
#include "screens/GameBackgroundEffect.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"

namespace tessarine {

namespace {

constexpr Color kGameBackgroundColor{0.07F, 0.08F, 0.12F, 1.0F};

void addBackground(Runtime& runtime) {
  const ScreenSize screen = runtime.screenSize();
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0F;
  const float halfWidth = kGameCameraHalfHeight * aspect;
  // A square as wide as the screen's diagonal covers the screen at every angle, so it can turn.
  const float side = 2.0F * std::sqrt(halfWidth * halfWidth + kGameCameraHalfHeight * kGameCameraHalfHeight);
  SceneObject& background = runtime.createObject("Background");
  SpriteNode& picture = background.add<SpriteNode>(runtime.sprite("background/game"), kBackgroundDrawOrder);
  picture.size = {side, side};
  background.add<GameBackgroundEffect>();
}

}  // namespace

void buildGameScene(Runtime& runtime) {
  runtime.createObject("Main Camera").add<OrthographicCamera>(kGameCameraHalfHeight).background = kGameBackgroundColor;
  addBackground(runtime);
  // The services live across scenes; these copies matter only when the game is opened directly, and
  // remove themselves otherwise. They come before the bootstrap so that the saves are loaded first.
  runtime.createObject("GameManager").add<GameManager>();
  runtime.createObject("AudioManager").add<AudioManager>();
  runtime.createObject("AnalyticsManager").add<AnalyticsManager>();
  runtime.createObject("AdManager").add<AdManager>();
  buildGameHud(runtime);
  runtime.createObject("GameBoostrap").add<GameBoostrap>().boardTemplate = makeBoardTemplate(runtime);
}

void registerGameScene(SceneCatalog& catalog) { catalog.add("Game", buildGameScene); }

}  // namespace tessarine
