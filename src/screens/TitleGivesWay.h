#pragma once

#include <vector>

#include "platform/runtime/Component.h"

namespace tessarine {

class SceneObject;

// Sits on the menu's title: while the tutorial's card shows, the title's logo and name step aside, so
// that the card never cuts them or lies over them on a screen too short for both. The title itself
// keeps its active flag, which the about window switches.
class TitleGivesWay : public Component {
 public:
  SceneObject* card = nullptr;
  std::vector<SceneObject*> parts;

 protected:
  void onFrame() override;
  // Its steps follow input and the others' changes; nothing changes of itself.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }
};

}  // namespace tessarine
