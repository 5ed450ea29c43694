#include "scenes/AllScenes.h"

#include "platform/SceneCatalog.h"
#include "scenes/DemoScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"

namespace tessarine {

void registerAllScenes(SceneCatalog& catalog) {
  registerDemoScene(catalog);
  registerSplashScene(catalog);
  registerMainMenuScene(catalog);
}

std::string firstSceneName() { return "Splash"; }

}  // namespace tessarine
