#pragma once

#include "platform/runtime/Component.h"

namespace tessarine {

// Told when the pointer comes over its object's UiRect and when it leaves it.
class UiPointerListener : public Component {
 public:
  virtual void onPointerEnter() {}
  virtual void onPointerExit() {}
};

}  // namespace tessarine
