/*
 * Gathers the scene registrations in one call and names the scene to start with.
 */
#include "scenes/AllScenes.h"

#include "platform/runtime/SceneCatalog.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"

namespace tessarine {

void registerAllScenes(SceneCatalog& catalog) {
  registerSplashScene(catalog);
  registerMainMenuScene(catalog);
  registerGameScene(catalog);
}

// This has to match a name registered in the catalog.
std::string firstSceneName() { return "Splash"; }

}  // namespace tessarine
