/*
 * Steps the player's turns back and forward and restarts the level, all only while the board
 * accepts player turns. The history chooses the turn, with movable as its test for a piece, and
 * takeBack applies it to the tile and the move count. The two queries for undo and redo use the
 * same test, so a button can follow them without changing the board.
 */
#include "board/BoardUndo.h"

#include <limits>
#include <optional>

#include "board/Game.h"
#include "board/Tile.h"
#include "board/TurnCheck.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"

namespace tessarine {

// An index without a tile fails the test; otherwise the tile's lock and the game manager's state
// decide.
bool BoardUndo::movable(TileIndex piece) const {
  const Tile* found = game_.tile(piece.column, piece.row);
  return found && mayTurn(turnRefusal(*GameManager::Instance, TurnAsker::LaterInput, found->locked()));
}

bool BoardUndo::undo() {
  if (!game_.acceptsPlayerTurns()) return false;
  const std::optional<PlayerTurn> turn = history_.undo([this](TileIndex piece) { return movable(piece); });
  if (!turn) return false;
  takeBack(turn->reversed(), -1);
  return true;
}

bool BoardUndo::redo() {
  if (!game_.acceptsPlayerTurns()) return false;
  const std::optional<PlayerTurn> turn = history_.redo([this](TileIndex piece) { return movable(piece); });
  if (!turn) return false;
  takeBack(*turn, 1);
  return true;
}

bool BoardUndo::canUndo() const {
  return game_.acceptsPlayerTurns() && history_.canUndo([this](TileIndex piece) { return movable(piece); });
}

bool BoardUndo::canRedo() const {
  return game_.acceptsPlayerTurns() && history_.canRedo([this](TileIndex piece) { return movable(piece); });
}

// Something to take back: a move counted, a piece away from its start, or a lock.
bool BoardUndo::canRestart() const {
  if (!game_.acceptsPlayerTurns()) return false;
  if (GameManager::Instance->moves != 0 || game_.LockedCount() != 0) return true;
  const BoardTiles& pieces = game_.pieces_;
  for (std::int32_t i = 0; i < pieces.columns(); ++i) {
    for (std::int32_t j = 0; j < pieces.rows(); ++j) {
      // The raw values are compared, so a piece that looks as it did at the start can still count
      // as turned.
      if (pieces.at(i, j)->rotation != pieces.startRotation({i, j})) return true;
    }
  }
  return false;
}

bool BoardUndo::restart() {
  if (!canRestart()) return false;
  const BoardTiles& pieces = game_.pieces_;
  for (std::int32_t i = 0; i < pieces.columns(); ++i) {
    for (std::int32_t j = 0; j < pieces.rows(); ++j) {
      Tile& piece = *pieces.at(i, j);
      piece.setLocked(false);
      piece.rotation = pieces.startRotation({i, j});
    }
  }
  history_.clear();
  GameManager::Instance->moves = 0;
  // Both stores read the live board, so they come after the loop and the move reset; earlier they
  // would keep the old locks, rotations or moves.
  game_.locks_.store();
  game_.snapshot_.store();
  return true;
}

void BoardUndo::takeBack(const PlayerTurn& turn, std::int32_t moveChange) {
  Tile* piece = game_.tile(turn.tile.column, turn.tile.row);
  if (!piece) return;
  piece->addQuarterTurns(turn.quarterTurns);
  GameManager& state = *GameManager::Instance;
  // Undo at 5 moves leaves 4 and redo makes it 5 again; the count stops at 0 and at the type's
  // maximum, though the piece still turns.
  if (moveChange < 0 && state.moves > 0) state.moves -= 1;
  if (moveChange > 0 && state.moves < std::numeric_limits<std::int32_t>::max()) state.moves += 1;
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::Instance->clickID);
}

}  // namespace tessarine
