#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Direction.h"
#include "puzzle/Flow.h"
#include "puzzle/Grid.h"
#include "puzzle/TileType.h"

namespace tessarine {

class SeededRandom;

// What a level gives one tile: the shape of its maze cell, its starting rotation, the cell's passages,
// and the level's own solution for it.
struct TilePlan {
  TileType type = TileType::Error;
  std::int32_t rotation = 0;          // starting rotation, 0..3
  Sides passages;                     // the maze cell's passage flags, extra openings included
  std::int32_t solutionRotation = 0;  // 0..3: open on every passage, the fewest taps from `rotation`
  std::int32_t solutionTaps = 0;      // 0..3: taps from `rotation` to `solutionRotation`

  friend bool operator==(const TilePlan&, const TilePlan&) = default;
};

// The board of a level, built from its number alone, with no scene: the generator is seeded with the
// level number, the maze (mazeSize x mazeSize + 2) is generated, and then one rotation draw(4) is made
// per tile, column by column (column outer, row inner), after all of the maze's draws. The maze is
// dropped; each tile keeps what it needs. Level N of a maze size is the same board forever.
class LevelPlan {
 public:
  // The largest maze size a plan accepts; the game's are 3, 5 and 7.
  static constexpr std::int32_t kMaxMazeSize = 255;

  // Seeds `random` (the shared level generator) with `level` and makes the draws above from it.
  // Absent, with nothing seeded or drawn, when mazeSize is below 1 or above kMaxMazeSize.
  static std::optional<LevelPlan> build(std::int32_t mazeSize, std::int32_t level, SeededRandom& random);
  // The same with a generator of its own.
  static std::optional<LevelPlan> build(std::int32_t mazeSize, std::int32_t level);

  std::int32_t mazeSize() const { return tiles_.columns(); }
  std::int32_t level() const { return level_; }
  std::int32_t columns() const { return tiles_.columns(); }
  std::int32_t rows() const { return tiles_.rows(); }
  TileIndex entry() const { return entryTileOf(columns(), rows()); }
  TileIndex exit() const { return exitTileOf(columns()); }

  const Grid<TilePlan>& tiles() const { return tiles_; }
  const TilePlan& tile(std::int32_t column, std::int32_t row) const { return tiles_.at(column, row); }

  // The board as the level starts, and turned into its own solution.
  Grid<TileOrientation> startingBoard() const;
  Grid<TileOrientation> solvedBoard() const;

 private:
  LevelPlan(std::int32_t level, Grid<TilePlan> tiles) : level_(level), tiles_(std::move(tiles)) {}

  std::int32_t level_ = 0;
  Grid<TilePlan> tiles_;
};

}  // namespace tessarine
