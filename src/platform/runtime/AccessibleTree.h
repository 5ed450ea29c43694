#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace tessarine {

class SceneObject;

// One cell of a grid of pieces, as a screen reader meets it: what it is, and where it is drawn.
struct AccessibleCell {
  std::string name;
  PixelRect rect;  // screen pixels, y from the bottom edge

  friend bool operator==(const AccessibleCell&, const AccessibleCell&) = default;
};

// One thing of the frame a screen reader can read or press: a text of the interface, a button, or a
// grid of pieces in the world (the board).
struct AccessibleNode {
  enum class Role { Text, Button, Grid };
  Role role = Role::Text;
  const SceneObject* object = nullptr;  // valid while the frame is presented
  // The serial of the node's object: presses and focus moves name the node by it.
  std::uint64_t id = 0;
  // A text's words, a button's name, a grid's name.
  std::string name;
  PixelRect rect;
  // Buttons: whether a press would do anything now.
  bool enabled = true;
  // Buttons: the game's keyboard focus rests on it now (its ring shows there).
  bool focused = false;
  // Buttons: the game's keyboard focus may rest on it, and then draws its own ring around it.
  bool drawsFocusRing = false;
  // Grids: the cells row by row from the top, each row from the left, and the one the game's cursor
  // marks (-1 when the cursor is hidden).
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  std::vector<AccessibleCell> cells;
  std::int32_t cursor = -1;

  friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

// What a screen reader is told of one frame: the texts and buttons of the interface and the grids of
// the world, in the order of the object tree (buttons thus in the keyboard focus's order), without
// what a dialog covers; and what the game announced since the last frame, oldest first.
struct AccessibleTree {
  std::vector<AccessibleNode> nodes;
  std::vector<std::string> announcements;
};

}  // namespace tessarine
