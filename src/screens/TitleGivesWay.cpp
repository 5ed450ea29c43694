/*
 * Polls the card each frame and switches only parts whose own flag disagrees; without a card they
 * show.
 */
#include "screens/TitleGivesWay.h"

#include "platform/runtime/SceneObject.h"

namespace tessarine {

void TitleGivesWay::onFrame() {
  const bool cardShown = card && card->activeInHierarchy();
  for (SceneObject* part : parts) {
    if (part->activeSelf() == cardShown) part->setActive(!cardShown);
  }
}

}  // namespace tessarine
