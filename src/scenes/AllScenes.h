#pragma once

#include <string>

namespace tessarine {

class SceneCatalog;

// Every scene of the game, by name.
void registerAllScenes(SceneCatalog& catalog);
// The scene the application opens on.
std::string firstSceneName();

}  // namespace tessarine
