/*
 * Answers questions about a recorded frame by searching its lists from the front. A lookup that
 * returns one entry gives the first match, so a later entry of the same name stays unseen;
 * spritesOf gathers them all. The pointers lead into the record's own vectors, and the headless
 * display writes the next frame into the same record, so use or copy the result before another
 * present.
 */
#include "platform/headless/FrameRecord.h"

#include <algorithm>

namespace tessarine {

const RecordedSprite* FrameRecord::sprite(std::string_view objectName) const {
  auto found = std::find_if(sprites.begin(), sprites.end(), [&](const RecordedSprite& s) { return s.object == objectName; });
  return found == sprites.end() ? nullptr : &*found;
}

std::vector<const RecordedSprite*> FrameRecord::spritesOf(std::string_view objectName) const {
  std::vector<const RecordedSprite*> result;
  for (const RecordedSprite& each : sprites) {
    if (each.object == objectName) result.push_back(&each);
  }
  return result;
}

// The kind is part of the key, so that an image and a text drawn under one name are told apart.
const RecordedUi* FrameRecord::uiElement(std::string_view objectName, UiDraw::Kind kind) const {
  auto found = std::find_if(ui.begin(), ui.end(), [&](const RecordedUi& u) { return u.object == objectName && u.kind == kind; });
  return found == ui.end() ? nullptr : &*found;
}

// A drawn label with empty text gives a pointer to an empty string, not null.
const std::string* FrameRecord::textOf(std::string_view objectName) const {
  const RecordedUi* element = uiElement(objectName, UiDraw::Kind::Text);
  return element ? &element->text : nullptr;
}

// Compares whole texts: "Score" does not match a label that shows "Score 10".
bool FrameRecord::showsText(std::string_view text) const {
  return std::any_of(ui.begin(), ui.end(), [&](const RecordedUi& u) { return u.kind == UiDraw::Kind::Text && u.text == text; });
}

bool FrameRecord::isActive(std::string_view objectName) const {
  return std::find(activeObjects.begin(), activeObjects.end(), objectName) != activeObjects.end();
}

const RecordedAccessible* FrameRecord::accessibleOf(std::string_view objectName) const {
  auto found = std::find_if(accessible.begin(), accessible.end(), [&](const RecordedAccessible& a) { return a.object == objectName; });
  return found == accessible.end() ? nullptr : &*found;
}

const RecordedAccessible* FrameRecord::accessibleNamed(AccessibleNode::Role role, std::string_view name) const {
  auto found = std::find_if(accessible.begin(), accessible.end(),
                            [&](const RecordedAccessible& a) { return a.node.role == role && a.node.name == name; });
  return found == accessible.end() ? nullptr : &*found;
}

}  // namespace tessarine
