/*
 * Reads the left-handed setting once, at start, then walks the tree depth first; each call's
 * result tells the level above whether to flip too.
 */
#include "screens/LeftHandMirror.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiRect.h"
#include "state/PlayerSettings.h"

namespace tessarine {

namespace {

// Left becomes right within the parent: the anchors and the offsets turn about the parent's middle.
void mirror(UiRect& rect) {
  // Anchors 0.1 to 0.3 become 0.7 to 0.9; the old minimum is kept because the next line overwrites
  // it.
  const float anchorMin = rect.anchorMin.x;
  rect.anchorMin.x = 1.0F - rect.anchorMax.x;
  rect.anchorMax.x = 1.0F - anchorMin;
  const float offsetMin = rect.offsetMin.x;
  rect.offsetMin.x = -rect.offsetMax.x;
  rect.offsetMax.x = -offsetMin;
}

}  // namespace

void LeftHandMirror::onStart() {
  if (PlayerSettings::current().leftHanded) mirrorButtonsWithin(object());
}

bool LeftHandMirror::mirrorButtonsWithin(SceneObject& root) {
  bool holdsButton = false;
  for (SceneObject* child : root.children()) {
    const bool isButton = child->get<UiButton>() != nullptr;
    // A button ends the descent; other children are searched first.
    if (!isButton && !mirrorButtonsWithin(*child)) continue;
    if (UiRect* rect = child->get<UiRect>()) mirror(*rect);
    holdsButton = true;
  }
  return holdsButton;
}

}  // namespace tessarine
