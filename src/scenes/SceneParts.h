#pragma once

#include <string>

namespace tessarine {

class Runtime;
class SceneObject;

// The single-instance services: the game manager, the player's settings, sound, analytics and the banner. Every scene the
// application can open with makes them; the copies of a later scene remove themselves at once.
void addServices(Runtime& runtime);

// A background picture that turns slowly behind everything: a square as wide as the screen's diagonal,
// so that it covers the screen at every angle, for a camera of that half-height; it keeps that size as
// the window changes shape, portrait or landscape.
SceneObject& addTurningBackground(Runtime& runtime, const std::string& picture, float cameraHalfHeight, int drawOrder);

}  // namespace tessarine
