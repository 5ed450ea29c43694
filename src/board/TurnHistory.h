#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/BoardGeometry.h"

namespace tessarine {

// One turn the player made: which tile, and by how many quarter turns clockwise (1 for a tap, 3 for
// the other turn).
struct PlayerTurn {
  TileIndex tile;
  std::int32_t quarterTurns = 1;

  // The turn that takes this one back.
  PlayerTurn inverse() const { return {tile, 4 - quarterTurns}; }
  friend bool operator==(const PlayerTurn&, const PlayerTurn&) = default;
};

// The undo and redo lists of the board on screen. A new turn clears what could be redone; an undo moves
// its turn over to the redo list and a redo moves it back. Nothing of it is saved: a new board starts
// with an empty history.
class TurnHistory {
 public:
  void made(PlayerTurn turn) {
    undo_.push_back(turn);
    redo_.clear();
  }
  // The turn to take back, now on the redo list; absent when there is none.
  std::optional<PlayerTurn> undo() { return move(undo_, redo_); }
  // The turn to make again, now on the undo list; absent when there is none.
  std::optional<PlayerTurn> redo() { return move(redo_, undo_); }
  void clear() {
    undo_.clear();
    redo_.clear();
  }
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

 private:
  static std::optional<PlayerTurn> move(std::vector<PlayerTurn>& from, std::vector<PlayerTurn>& to) {
    if (from.empty()) return std::nullopt;
    const PlayerTurn turn = from.back();
    from.pop_back();
    to.push_back(turn);
    return turn;
  }

  std::vector<PlayerTurn> undo_;
  std::vector<PlayerTurn> redo_;
};

}  // namespace tessarine
