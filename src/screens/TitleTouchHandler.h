#pragma once

#include "platform/runtime/UiPointerListener.h"

namespace tessarine {

class StarburstEffect;

// Sits on the menu's title and tells the starburst, every frame, while a finger is held on the title.
// Sliding the finger off the title stops the rise as soon as the pointer leaves its area.
class TitleTouchHandler : public UiPointerListener {
 public:
  // The starburst to speed up; set in the scene.
  StarburstEffect* starburstEffect = nullptr;
  // A pointer is over the title.
  bool mouseOver = false;

  void onPointerEnter() override { mouseOver = true; }
  void onPointerExit() override { mouseOver = false; }

 protected:
  void onFrame() override;
  // It acts only while a finger is held, and a held finger keeps every frame coming.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }
};

}  // namespace tessarine
