/*
 * Reports a held press anew each frame, because the starburst clears its flag after every step.
 */
#include "screens/TitleTouchHandler.h"

#include "platform/runtime/Runtime.h"
#include "screens/StarburstEffect.h"

namespace tessarine {

void TitleTouchHandler::onFrame() {
  if (mouseOver && runtime().input().pointerHeld() && starburstEffect) starburstEffect->OnPressed();
}

}  // namespace tessarine
