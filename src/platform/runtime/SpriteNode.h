#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sprite.h"

namespace tessarine {

// A picture in the world, drawn at its object's place. The tint multiplies the picture; lower orders
// are drawn first. At scale 1 it covers `size` world units, one unit square by default.
class SpriteNode : public Component {
 public:
  SpriteNode() { skipFrameSteps(); }
  explicit SpriteNode(Sprite picture, int drawOrder = 0) : sprite(picture), order(drawOrder) { skipFrameSteps(); }

  Sprite sprite;
  Color tint = Color::white();
  int order = 0;
  Vec2 size{1.0F, 1.0F};
};

}  // namespace tessarine
