/*
 * Turns a level number into a grid of live tiles in two passes, first cloning the objects, then
 * setting up their Tile components, and links them at the end. The object grid and the board's
 * pieces are filled and emptied together, so a failed build leaves both empty. The hooks set on
 * each tile carry the player's turns and lock requests back to the board.
 */
#include "board/LevelBuilder.h"

#include <string>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "puzzle/LevelPlan.h"
#include "state/PlayerSettings.h"

namespace tessarine {

void LevelBuilder::build(std::int32_t seed) {
  Runtime& runtime = game_.runtime();
  // The plan seeds the shared generator with the level number and makes the maze's draws, then one
  // rotation draw per tile, column outer and row inner: the same board every time.
  const std::optional<LevelPlan> plan = LevelPlan::build(game_.mazeSize, seed, runtime.seededRandom());
  // This comes before the tests below, so a failed build leaves no board instead of the previous
  // level's.
  destroyTiles();
  // Set before any tile is made, because applyPlayerSettings takes its colours from look_.
  game_.look_ = tileLookFor(PlayerSettings::current().colours);
  if (!plan) {
    runtime.log().warning("Cannot build level " + std::to_string(seed) + " for a maze of size " + std::to_string(game_.mazeSize));
    return;
  }
  if (!game_.tileTemplate.valid()) {
    runtime.log().warning("The board has no tile template: level " + std::to_string(seed) + " is not built");
    return;
  }

  const std::int32_t columns = plan->columns();
  const std::int32_t rows = plan->rows();
  game_.tiles = Grid<SceneObject*>(columns, rows, nullptr);
  game_.pieces_.reset(columns, rows);
  // Every tile starts on the board's own spot; Game::Resize spreads them out later.
  const Vec3 position = game_.object().transform().position();
  const float rotationOfBoard = game_.object().transform().rotation();
  for (std::int32_t i = 0; i < columns; ++i) {
    for (std::int32_t j = 0; j < rows; ++j) game_.tiles.at(i, j) = &runtime.clone(game_.tileTemplate, position, rotationOfBoard, nullptr);
  }
  for (std::int32_t i = 0; i < columns; ++i) {
    for (std::int32_t j = 0; j < rows; ++j) {
      Tile* piece = game_.tiles.at(i, j)->get<Tile>();
      if (!piece) {
        runtime.log().warning("The tile template makes no Tile: level " + std::to_string(seed) + " is not built");
        destroyTiles();
        return;
      }
      const TilePlan& planned = plan->tile(i, j);
      piece->Initialize(planned.type, planned.rotation);
      applyPlayerSettings(*piece);
      hookUp(*piece, {i, j});
      game_.pieces_.place({i, j}, *piece, planned.rotation);
    }
  }
  // Linking waits until both loops are done, because Initialize empties a tile's neighbours and
  // would wipe links made earlier.
  game_.pieces_.linkNeighbours();
}

// The look and the turn easing the player chose; with the defaults the tiles stay as the template made
// them.
void LevelBuilder::applyPlayerSettings(Tile& piece) const {
  piece.easeTurns = PlayerSettings::current().easesTurns();
  piece.waterColor = game_.look_.water;
  piece.dryColor = game_.look_.dry;
  // This gives the tile a child object for its mark, so looks without marks skip it.
  if (game_.look_.wetMarks) piece.showWetMarks(game_.wetMarkSprites, game_.wetMarkDrawOrder);
}

void LevelBuilder::hookUp(Tile& piece, TileIndex at) const {
  // The hooks keep this plain pointer, so no tile may call them once the board is gone.
  Game* game = &game_;
  piece.turned = [game, at](Tile&, std::int32_t quarterTurns) { game->undo_.noteTurn({at, quarterTurns}); };
  // Asked at each tap, so switching the lock mode needs no new hooks.
  piece.tapsLock = [game] { return game->tapsLock; };
  piece.lockAsked = [game, at](Tile&) { game->ToggleLock(at); };
}

std::optional<Maze> LevelBuilder::maze(std::int32_t width, std::int32_t height) const {
  return generateMaze(width, height, game_.runtime().seededRandom());
}

// Destroyed objects last until the end of the frame, so the grid and the pieces are emptied at
// once to keep them out of reach.
void LevelBuilder::destroyTiles() {
  for (SceneObject* tileObject : game_.tiles.cells()) {
    if (tileObject) tileObject->destroy();
  }
  game_.tiles = {};
  game_.pieces_.clear();
}

}  // namespace tessarine
