#pragma once

namespace tessarine {

class SceneCatalog;

// A small scene that shows the runtime drawing: a camera, a few pipe pieces and a title. It stands in
// for the game's scenes until they exist.
void registerDemoScene(SceneCatalog& catalog);

}  // namespace tessarine
