#include "scenes/GameScene.h"

#include <cmath>

#include "board/GameBoostrap.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneCatalog.h"
#include "platform/runtime/SceneObject.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GameHud.h"
#include "scenes/SceneParts.h"

namespace tessarine {

namespace {

constexpr Color kGameBackgroundColor{0.07F, 0.08F, 0.12F, 1.0F};

}  // namespace

void buildGameScene(Runtime& runtime) {
  runtime.createObject("Main Camera").add<OrthographicCamera>(kGameCameraHalfHeight).background = kGameBackgroundColor;
  addTurningBackground(runtime, "background/game", kGameCameraHalfHeight, kBackgroundDrawOrder);
  // The services live across scenes; these copies matter only when the game is opened directly, and
  // remove themselves otherwise. They come before the bootstrap so that the saves are loaded first.
  addServices(runtime);
  buildGameHud(runtime);
  runtime.createObject("GameBoostrap").add<GameBoostrap>().boardTemplate = makeBoardTemplate(runtime);
}

void registerGameScene(SceneCatalog& catalog) { catalog.add("Game", buildGameScene); }

}  // namespace tessarine
