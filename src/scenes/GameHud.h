#pragma once

namespace tessarine {

class Runtime;
class SceneObject;

// The in-game display over the board: the difficulty title and the level line at the top, the bottom
// bar with the menu, sound, share and next-level buttons, and the win banner. Returns its root object.
SceneObject& buildGameHud(Runtime& runtime);

}  // namespace tessarine
