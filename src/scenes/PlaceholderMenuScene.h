#pragma once

namespace tessarine {

class SceneCatalog;

// "MainMenu" until the real menu exists: a title and one button per difficulty, each of which chooses
// the difficulty and opens "Game" without a slide.
void registerPlaceholderMenuScene(SceneCatalog& catalog);

}  // namespace tessarine
