#include "scenes/AllScenes.h"

#include "platform/SceneCatalog.h"
#include "scenes/DemoScene.h"

namespace tessarine {

void registerAllScenes(SceneCatalog& catalog) { registerDemoScene(catalog); }

std::string firstSceneName() { return "Demo"; }

}  // namespace tessarine
