#pragma once

#include <cstdint>

#include "puzzle/BoardGeometry.h"

namespace tessarine {

class Game;
class SceneObject;

// The board's keys and the keyboard cursor: shown by the first arrow key (on the entry tile), moved by
// the arrows up to the board's edges, hidden by the first mouse or touch input. Space or Return turns
// its tile as a tap does (with Shift, as the other turn does), L locks or unlocks it; Ctrl+Z, U undo,
// Ctrl+Shift+Z, Ctrl+Y and R redo. With the cursor hidden, a key that acts on its tile only shows it.
class BoardCursor {
 public:
  explicit BoardCursor(Game& game) : game_(game) {}

  // Once per frame, before the slides and the flow.
  void followKeyboard();

  bool shown() const { return shown_; }
  TileIndex tile() const { return tile_; }
  // Shows the cursor on that tile (a screen reader's focus came there); nothing outside the board.
  void place(TileIndex at);

 private:
  void followUndoKeys();
  void followCursorKeys();
  void move(std::int32_t columns, std::int32_t rows);
  void turnAtCursor(bool otherWay);
  void lockAtCursor();
  void show(bool shown);

  Game& game_;
  TileIndex tile_{-1, -1};  // off the board until the cursor first shows
  bool shown_ = false;
  SceneObject* object_ = nullptr;
};

}  // namespace tessarine
