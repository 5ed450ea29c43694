#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "puzzle/BoardGeometry.h"

namespace tessarine {

// One turn the player made: which tile, and by how many quarter turns clockwise (1 for a tap, 3 for
// the other turn).
struct PlayerTurn {
  TileIndex tile;
  std::int32_t quarterTurns = 1;

  // The turn that takes this one back exactly: the tile's count returns to what it was before.
  PlayerTurn reversed() const { return {tile, -quarterTurns}; }
  friend bool operator==(const PlayerTurn&, const PlayerTurn&) = default;
};

// The undo and redo lists of the board on screen. A new turn clears what could be redone; an undo moves
// its turn over to the redo list and a redo moves it back. Nothing of it is saved: a new board starts
// with an empty history.
//
// Turns of tiles that may not move now (locked ones) are passed over and stay where they are: each turn
// only adds to its own tile's count, so turns of different tiles can be taken back in any order and the
// board still ends exactly where the remaining turns put it.
class TurnHistory {
 public:
  using Movable = std::function<bool(TileIndex)>;

  void made(PlayerTurn turn) {
    undo_.push_back(turn);
    redo_.clear();
  }
  // The latest turn of a movable tile, now on the redo list; absent when there is none.
  std::optional<PlayerTurn> undo(const Movable& movable = {}) { return move(undo_, redo_, movable); }
  // The latest undone turn of a movable tile, now on the undo list; absent when there is none.
  std::optional<PlayerTurn> redo(const Movable& movable = {}) { return move(redo_, undo_, movable); }
  void clear() {
    undo_.clear();
    redo_.clear();
  }
  bool canUndo(const Movable& movable = {}) const { return latest(undo_, movable) != undo_.rend(); }
  bool canRedo(const Movable& movable = {}) const { return latest(redo_, movable) != redo_.rend(); }

 private:
  using Turns = std::vector<PlayerTurn>;

  static Turns::const_reverse_iterator latest(const Turns& turns, const Movable& movable) {
    auto found = turns.rbegin();
    while (found != turns.rend() && movable && !movable(found->tile)) ++found;
    return found;
  }
  static std::optional<PlayerTurn> move(Turns& from, Turns& to, const Movable& movable) {
    const auto found = latest(from, movable);
    if (found == from.crend()) return std::nullopt;
    const PlayerTurn turn = *found;
    from.erase(std::next(found).base());
    to.push_back(turn);
    return turn;
  }

  Turns undo_;
  Turns redo_;
};

}  // namespace tessarine
