#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/AccessibleTree.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sprite.h"

namespace tessarine {

class SceneObject;

// One sprite node as it is to be drawn this frame, in world units.
struct SpriteDraw {
  const SceneObject* object = nullptr;
  Sprite sprite;
  Color tint;
  Vec3 position;
  float rotation = 0.0F;  // degrees, counter-clockwise
  Vec2 size;              // world extent after scaling
  int order = 0;
};

enum class TextAlign { Left, Center, Right };

// One element of the user-interface layer, in screen pixels (y from the bottom edge).
struct UiDraw {
  // A focus ring is drawn as an image (the focused button's plate, or a plain panel without one).
  enum class Kind { Image, Text, FocusRing };
  Kind kind = Kind::Image;
  const SceneObject* object = nullptr;
  PixelRect rect;
  Color color;
  Sprite sprite;                      // images
  const std::string* text = nullptr;  // texts; valid while the frame is presented
  float fontSize = 0.0F;              // pixels
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

struct CameraView {
  Vec2 center;
  float halfHeight = 5.0F;
  float aspect = 1.0F;

  // How many pixels a world unit spans on a screen this many pixels high: the camera's half-height is
  // half the screen's.
  float pixelsPerUnit(int screenHeight) const { return static_cast<float>(screenHeight) / (2.0F * std::max(halfHeight, 0.001F)); }
};

// Everything one frame shows: sprites in draw order (lowest first), then the user-interface layer on
// top in hierarchy order. Rebuilt every frame into the same buffers.
struct DrawList {
  int width = 0;
  int height = 0;
  Color background{0.0F, 0.0F, 0.0F, 1.0F};
  CameraView camera;
  std::vector<SpriteDraw> sprites;
  std::vector<UiDraw> ui;
  // Built only for a display that wants it (Display::wantsAccessibleTree).
  AccessibleTree accessible;
};

}  // namespace tessarine
