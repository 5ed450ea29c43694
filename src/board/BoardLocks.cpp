#include "board/BoardLocks.h"

#include <algorithm>
#include <vector>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/Runtime.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/PieceLocks.h"

namespace tessarine {

bool BoardLocks::toggle(TileIndex piece) {
  Tile* found = game_.tile(piece.column, piece.row);
  if (!found || !game_.acceptsPlayerTurns()) return false;
  found->setLocked(!found->locked());
  store();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::Instance->clickID);
  return true;
}

bool BoardLocks::unlockAll() {
  if (!game_.acceptsPlayerTurns() || count() == 0) return false;
  for (Tile* piece : game_.pieces_.cells()) piece->setLocked(false);
  store();
  return true;
}

std::int32_t BoardLocks::count() const {
  const std::vector<Tile*>& pieces = game_.pieces_.cells();
  return static_cast<std::int32_t>(std::count_if(pieces.begin(), pieces.end(), [](const Tile* piece) { return piece->locked(); }));
}

// Each difficulty has its own half-played board, and so its own locks.
std::string BoardLocks::boardName() const {
  if (!game_.locksName.empty()) return game_.locksName;
  switch (GameManager::Instance->gameDifficulty) {
    case GameDifficulty::Easy: return "easy";
    case GameDifficulty::Medium: return "medium";
    case GameDifficulty::Hard: return "hard";
    case GameDifficulty::NotSet: break;
  }
  return {};
}

// The locks of the saved board come back with it when they were written for its level. Any other board
// (the next level, level 1 after a reset of progress, a board built afresh in place of a damaged save)
// starts without locks, and the file forgets the old ones.
void BoardLocks::restore() {
  if (!game_.hasBoard()) return;
  const std::string board = boardName();
  PieceLocks locks(game_.runtime().folders().persistentData, game_.runtime().log());
  const std::vector<TileIndex> locked = restoredFromRecord_ ? locks.lockedOn(board, game_.level) : std::vector<TileIndex>{};
  for (const TileIndex& piece : locked) {
    if (Tile* found = game_.tile(piece.column, piece.row)) found->setLocked(true);
  }
  if (count() != static_cast<std::int32_t>(locked.size()) || locked.empty()) store();
}

void BoardLocks::store() {
  if (!game_.hasBoard()) return;
  const BoardTiles& pieces = game_.pieces_;
  std::vector<TileIndex> locked;
  for (std::int32_t i = 0; i < pieces.columns(); ++i) {
    for (std::int32_t j = 0; j < pieces.rows(); ++j) {
      if (pieces.at(i, j)->locked()) locked.push_back({i, j});
    }
  }
  PieceLocks(game_.runtime().folders().persistentData, game_.runtime().log()).store(boardName(), game_.level, locked);
}

}  // namespace tessarine
