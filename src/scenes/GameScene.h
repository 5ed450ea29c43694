#pragma once

namespace tessarine {

class Runtime;
class SceneCatalog;

// The half-height of the game scene's camera, in world units.
inline constexpr float kGameCameraHalfHeight = 5.0F;

// "Game": the camera, the background, the long-lived services (when the scene is opened directly;
// copies made by opening it again remove themselves), the in-game display, and the bootstrap that makes
// one board per level.
void registerGameScene(SceneCatalog& catalog);
void buildGameScene(Runtime& runtime);

}  // namespace tessarine
