#include "screens/GameBackgroundEffect.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace tessarine {

void GameBackgroundEffect::onFrame() { object().transform().rotate(runtime().frameTime() * rotationSpeed); }

}  // namespace tessarine
