#include "board/BoardSnapshot.h"

#include <algorithm>
#include <string>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/Runtime.h"
#include "state/GameManager.h"

namespace tessarine {

void BoardSnapshot::fill(GameData& record) const {
  record.level = game_.level;
  record.moves = GameManager::Instance->moves;
  record.time = game_.timeTaken;
  if (!game_.hasBoard()) {
    record.rotations.reset();
    return;
  }
  const BoardTiles& pieces = game_.pieces_;
  if (!record.rotations || record.rotations->columns() != pieces.columns() || record.rotations->rows() != pieces.rows()) {
    record.rotations.emplace(pieces.columns(), pieces.rows());
  }
  // Both grids are stored column by column, so the tiles' order is the record's order.
  std::transform(pieces.cells().begin(), pieces.cells().end(), record.rotations->cells().begin(),
                 [](const Tile* piece) { return piece->rotation; });
}

std::shared_ptr<const GameData> BoardSnapshot::take() const {
  auto data = std::make_shared<GameData>();
  fill(*data);
  return data;
}

void BoardSnapshot::store() {
  if (!game_.hasBoard()) return;
  std::shared_ptr<const GameData>* slot = GameManager::Instance->currentSlot();
  if (!slot) return;
  // Held by the slot and by this snapshot alone: the same record, written over.
  if (stored_ && slot->get() == stored_.get() && stored_.use_count() == 2) {
    fill(*stored_);
    return;
  }
  stored_ = std::make_shared<GameData>();
  fill(*stored_);
  *slot = stored_;
}

void BoardSnapshot::restore(const GameData& data) {
  Runtime& runtime = game_.runtime();
  // Only this game writes records, and it never writes these; a damaged or foreign save file can.
  if (data.level < 1) {
    runtime.log().warning("Saved board has no valid level (" + std::to_string(data.level) + "), building level 1 fresh");
    game_.lifecycle_.buildFresh(1);
    return;
  }
  if (!gridFitsBoard(data, game_.mazeSize)) {
    runtime.log().warning("Saved board does not fit level " + std::to_string(data.level) + ", building it fresh");
    game_.lifecycle_.buildFresh(data.level);
    return;
  }

  game_.level = data.level;
  GameManager::Instance->moves = data.moves;
  game_.timeTaken = data.time;
  game_.GenerateLevel(game_.level);
  if (!data.rotations || !game_.hasBoard()) return;
  const Grid<std::int32_t>& rotations = *data.rotations;
  for (std::int32_t i = 0; i < rotations.columns(); ++i) {
    for (std::int32_t j = 0; j < rotations.rows(); ++j) game_.pieces_.at(i, j)->rotation = rotations.at(i, j);
  }
  game_.locks_.setRestoredFromRecord(true);
}

}  // namespace tessarine
