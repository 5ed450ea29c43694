#pragma once

namespace tessarine {

class Runtime;
class SceneCatalog;

// "Splash", the scene the application opens on: the camera, the long-lived services (made here, so that
// they exist before the menu's first frame), and the game's logo with its name fading in and out before
// the menu loads.
void registerSplashScene(SceneCatalog& catalog);
void buildSplashScene(Runtime& runtime);

}  // namespace tessarine
