#pragma once

#include "platform/runtime/Component.h"

namespace tessarine {

class SceneObject;

// Puts the buttons of the user-interface tree below its object on the other side of the screen when
// the player's "Left-handed" is on, on its first frame: every button, and every element on the way
// to one, swaps left for right within its parent; what lies inside a button stays as it is, and
// elements without a button in them (labels, the board's frame) stay where they are. A button that a
// centred element holds keeps its place.
class LeftHandMirror : public Component {
 public:
  LeftHandMirror() { skipFrameSteps(); }

  // Mirrors the elements of `root` as above; true when `root` holds a button.
  static bool mirrorButtonsWithin(SceneObject& root);

 protected:
  void onStart() override;
};

}  // namespace tessarine
