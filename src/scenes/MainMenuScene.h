#pragma once

#include "platform/runtime/Math.h"

namespace tessarine {

class Runtime;
class SceneCatalog;

// The dark navy behind the splash and the menu, the colour the pipes and their blue water read well on.
inline constexpr Color kMenuBackgroundColor{0.05F, 0.09F, 0.15F, 1.0F};
// The half-height of the menu scenes' camera, in world units.
inline constexpr float kMenuCameraHalfHeight = 5.0F;

// "MainMenu": the camera, the long-lived services (copies made by loading the scene again remove
// themselves), the turning background, the information-page host, the menu with its panel, button
// groups, about window and dialogs, the title with its starburst, and the tutorial.
//
// Creation order matters: the page host starts before the menu (the menu fits the web view on its first
// frame), the menu steps before the tutorial (a back key that closes the tutorial is not seen again by
// the menu in the same frame), and the title's touch handler steps before the starburst (a press shows
// in the next frame's turn).
void registerMainMenuScene(SceneCatalog& catalog);
void buildMainMenuScene(Runtime& runtime);

}  // namespace tessarine
