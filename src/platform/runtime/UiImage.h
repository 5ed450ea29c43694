#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sprite.h"

namespace tessarine {

// A picture of the user-interface layer, filling its object's UiRect. An image without a sprite is a
// plain coloured panel. It catches the pointer unless told not to, so that panels shield what lies below.
class UiImage : public Component {
 public:
  UiImage() { skipFrameSteps(); }
  explicit UiImage(Sprite picture, Color tint = Color::white()) : sprite(picture), color(tint) { skipFrameSteps(); }

  Sprite sprite;
  Color color = Color::white();
  bool blocksPointer = true;
};

}  // namespace tessarine
