#pragma once

#include <cstdint>
#include <optional>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Maze.h"

namespace tessarine {

class Game;
class Tile;

// Builds the board of a level on the screen from the puzzle's plan of it: the plan seeds the shared
// generator with the level number and makes the maze's draws, then one rotation draw per tile; the
// builder clones one tile per cell (column outer, row inner) at the board's place, without a parent,
// gives each its shape and starting rotation and the player's look, and links the tiles to their
// neighbours. Old tiles go first.
class LevelBuilder {
 public:
  explicit LevelBuilder(Game& game) : game_(game) {}

  // Game::GenerateLevel and Game::generateLevel.
  void build(std::int32_t seed);
  std::optional<Maze> maze(std::int32_t width, std::int32_t height) const;

  void destroyTiles();

 private:
  void applyPlayerSettings(Tile& piece) const;
  // The board hears of every turn the player makes on the tile, and of every lock asked.
  void hookUp(Tile& piece, TileIndex at) const;

  Game& game_;
};

}  // namespace tessarine
