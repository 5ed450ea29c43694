#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AccessibleTree.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/Math.h"

namespace tessarine {

// What one frame showed, copied out so that tests can read it after the objects are gone. The record
// is kept from frame to frame and only its marked slots are written again (see DrawMarker), so it
// holds exactly what a backend drawing from the marks would show.
struct RecordedSprite {
  std::string object;
  std::string sprite;
  Color tint;
  Vec3 position;
  float rotation = 0.0F;
  Vec2 size;
  int order = 0;
  Vec2 pixelCenter;  // on the screen, y from the bottom edge
  Vec2 pixelSize;
};

struct RecordedUi {
  std::string object;
  UiDraw::Kind kind = UiDraw::Kind::Image;
  std::string sprite;
  std::string text;
  std::optional<CountingDigit> counting;
  Color color;
  PixelRect rect;
  float fontSize = 0.0F;
};

// A node of the frame's accessible tree, with the name of its object (the node's own pointer is gone).
struct RecordedAccessible {
  std::string object;
  AccessibleNode node;
};

struct FrameRecord {
  std::uint64_t frame = 0;
  int width = 0;
  int height = 0;
  Color background{0.0F, 0.0F, 0.0F, 1.0F};
  CameraView camera;
  DrawMarks marks;  // what changed since the frame recorded before
  std::vector<RecordedSprite> sprites;
  std::vector<RecordedUi> ui;
  std::vector<std::string> activeObjects;  // every active object, in creation order
  // What a screen reader was told of the frame, and what was announced with it.
  std::vector<RecordedAccessible> accessible;
  std::vector<std::string> announced;

  const RecordedSprite* sprite(std::string_view objectName) const;
  std::vector<const RecordedSprite*> spritesOf(std::string_view objectName) const;
  const RecordedUi* uiElement(std::string_view objectName, UiDraw::Kind kind) const;
  // The text a label object showed, or nothing when it was not drawn.
  const std::string* textOf(std::string_view objectName) const;
  bool showsText(std::string_view text) const;
  bool isActive(std::string_view objectName) const;
  // The accessible node of the named object, or of that role with that name; null when none was told.
  const RecordedAccessible* accessibleOf(std::string_view objectName) const;
  const RecordedAccessible* accessibleNamed(AccessibleNode::Role role, std::string_view name) const;
};

}  // namespace tessarine
