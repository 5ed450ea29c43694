#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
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
  // Where the camera puts it on the screen: its centre in pixels, y from the bottom edge, and its
  // extent in pixels (never negative).
  Vec2 pixelCenter;
  Vec2 pixelSize;
};

enum class TextAlign { Left, Center, Right };

// A digit of a label's words that goes up by one each second by itself (a clock's last digit of the
// seconds): its byte in the words, and the frame time at which it first goes up. It goes no further
// than 9: the words are written again before the count would need another digit changed.
struct CountingDigit {
  std::size_t at = 0;
  double nextAt = 0.0;
  bool operator==(const CountingDigit&) const = default;
};

// One element of the user-interface layer, in screen pixels (y from the bottom edge).
struct UiDraw {
  // A focus ring is drawn as an image (the focused button's plate, or a plain panel without one).
  enum class Kind { Image, Text, FocusRing };
  Kind kind = Kind::Image;
  const SceneObject* object = nullptr;
  PixelRect rect;
  Color color;
  Sprite sprite;                          // images
  const std::string* text = nullptr;      // texts; valid while the frame is presented
  std::optional<CountingDigit> counting;  // texts, for a display that counts it (Display::countsSecondsItself)
  float fontSize = 0.0F;                  // pixels
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

struct CameraView {
  Vec2 center;
  float halfHeight = 5.0F;
  float aspect = 1.0F;
};

// What changed in one slot of the draw list (a sprite, or an element of the interface) since the last
// frame drawn, one bit each; a slot that is new holds every bit.
enum DrawMark : std::uint8_t {
  kMoved = 1 << 0,       // another place or size, in the world or on the screen
  kTurned = 1 << 1,      // another rotation (sprites)
  kTinted = 1 << 2,      // another tint or colour
  kSwapped = 1 << 3,     // another picture, or for the interface another kind of element
  kReworded = 1 << 4,    // a label's words
  kRestyled = 1 << 5,    // a label's font size, weight or alignment
  kReassigned = 1 << 6,  // another object draws in the slot, or at another order: nothing to draw anew by itself
  kEverything = 0x7F,
};

// The marks of one frame, made by the runtime's draw step (DrawMarker) for every backend to draw from.
// A draw list built by hand, never marked, counts as changed everywhere.
struct DrawMarks {
  // Nothing of the last frame drawn can be kept: the first frame, a new screen size or background, a
  // new scene. Every slot then counts as marked with every bit.
  bool everything = true;
  std::vector<std::uint8_t> sprites;  // one per sprite of the frame
  std::vector<std::uint8_t> ui;       // one per element of the interface
  // How many slots the last frame drawn had: slots past the end of this frame are gone.
  std::size_t spritesBefore = 0;
  std::size_t uiBefore = 0;
  // Every sprite from this one on is unmarked: 0 when none is, the number of sprites when the top one is.
  std::size_t firstStillSprite = 0;
  bool anyUi = true;  // an element of the interface is marked, or one came or went

  std::uint8_t sprite(std::size_t slot) const {
    return everything || slot >= sprites.size() ? static_cast<std::uint8_t>(kEverything) : sprites[slot];
  }
  std::uint8_t element(std::size_t slot) const {
    return everything || slot >= ui.size() ? static_cast<std::uint8_t>(kEverything) : ui[slot];
  }
  // Nothing at all changed: the frame looks exactly like the last one drawn.
  bool none(std::size_t spriteCount) const { return !everything && !anyUi && spritesBefore == spriteCount && firstStillSprite == 0; }
};

// Everything one frame shows: sprites in draw order (lowest first), then the user-interface layer on
// top in hierarchy order, with the marks of what changed since the last frame drawn. Rebuilt every
// frame into the same buffers.
struct DrawList {
  int width = 0;
  int height = 0;
  // The game's time of the step drawn, in seconds: 1/60 s a step, whenever the step ran. What the frame
  // shows moving moves by this clock, not by the wall clock of the moment it was drawn.
  double time = 0.0;
  Color background{0.0F, 0.0F, 0.0F, 1.0F};
  CameraView camera;
  std::vector<SpriteDraw> sprites;
  std::vector<UiDraw> ui;
  DrawMarks marks;
  // Built only for a display that wants it (Display::wantsAccessibleTree).
  AccessibleTree accessible;
};

}  // namespace tessarine
