#pragma once

#include <cstdint>

#include "board/TurnHistory.h"

namespace tessarine {

class Game;

// Undo, redo and restart of the player's turns on the board. Each asks the turn check first (refused
// while solved, in a slide or while the game is held), and undo and redo pass over the turns of
// pieces that may not turn now (locked ones), which stay made.
class BoardUndo {
 public:
  explicit BoardUndo(Game& game) : game_(game) {}

  void noteTurn(PlayerTurn turn) { history_.made(turn); }
  void clear() { history_.clear(); }
  const TurnHistory& history() const { return history_; }

  bool undo();
  bool redo();
  bool canUndo() const;
  bool canRedo() const;
  bool restart();
  bool canRestart() const;

 private:
  bool movable(TileIndex piece) const;
  // An undo or a redo turns the tile as a turn does and counts its move back or again, with the click.
  void takeBack(const PlayerTurn& turn, std::int32_t moveChange);

  Game& game_;
  TurnHistory history_;
};

}  // namespace tessarine
