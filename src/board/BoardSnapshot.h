#pragma once

#include <memory>

#include "puzzle/GameData.h"

namespace tessarine {

class Game;

// The board's progress record: the level, every tile's rotation (unreduced), the moves and the time
// spent. The flow leaves one in the game manager's slot every frame; a saved one rebuilds its board.
class BoardSnapshot {
 public:
  explicit BoardSnapshot(Game& game) : game_(game) {}

  // Game::GetGameData: a new record, which the board keeps no hold of.
  std::shared_ptr<const GameData> take() const;
  // The board as it is now, in the game manager's slot for the current difficulty (none for NotSet).
  // The slot gets a new record unless it still holds the one stored last and nothing but the slot
  // holds that: then the same record is written over, which nobody can tell from a new one, and a
  // frame allocates nothing. Anyone who kept the old record (a save, a comparison) keeps it unchanged.
  void store();
  // Game::LoadFromGameData.
  void restore(const GameData& data);

 private:
  void fill(GameData& record) const;

  Game& game_;
  std::shared_ptr<GameData> stored_;
};

}  // namespace tessarine
