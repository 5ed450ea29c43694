#pragma once

#include "platform/runtime/Transform.h"
#include "state/PlayerSettings.h"

namespace tessarine {

// The decorations' turn: `degreesPerSecond` counter-clockwise for this frame's time, or nothing while
// the player's "Reduce motion" is on, so that the picture holds still where it stands.
inline void turnSlowly(Transform& transform, float frameTime, float degreesPerSecond) {
  if (!PlayerSettings::current().reduceMotion) transform.rotate(frameTime * degreesPerSecond);
}

}  // namespace tessarine
