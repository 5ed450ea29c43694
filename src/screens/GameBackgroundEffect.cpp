#include "screens/GameBackgroundEffect.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tessarine {

void GameBackgroundEffect::onFrame() { object().transform().rotate(runtime().frameTime() * rotationSpeed); }

}  // namespace tessarine
