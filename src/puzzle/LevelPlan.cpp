/*
 * Turns a level number into a board by seeding the generator, generating the maze and then drawing
 * a rotation per tile. Each maze cell and its draw become one tile record, which also holds a
 * solving rotation. The two board getters later read those records without drawing again.
 */
#include "puzzle/LevelPlan.h"

#include <utility>

#include "platform/base/SeededRandom.h"
#include "puzzle/Maze.h"
#include "puzzle/Solution.h"

namespace tessarine {

namespace {

TilePlan planTile(const MazeCell& cell, std::int32_t rotation) {
  TilePlan tile;
  tile.type = cell.getType();
  tile.rotation = rotation;
  tile.passages = cell.passages();
  // A cell's shape always covers its own passages; the fallback only keeps the plan whole.
  tile.solutionRotation = coveringRotation(tile.type, tile.passages, rotation).value_or(rotation);
  tile.solutionTaps = tapsBetween(rotation, tile.solutionRotation);
  return tile;
}

// The member pointer picks which stored rotation to copy. Both grids have the same dimensions, so
// index i names the same tile in each.
Grid<TileOrientation> boardOf(const Grid<TilePlan>& tiles, std::int32_t TilePlan::*rotation) {
  Grid<TileOrientation> board(tiles.columns(), tiles.rows());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    board.cells()[i] = TileOrientation{tiles.cells()[i].type, tiles.cells()[i].*rotation};
  }
  return board;
}

}  // namespace

std::optional<LevelPlan> LevelPlan::build(std::int32_t mazeSize, std::int32_t level, SeededRandom& random) {
  if (mazeSize < 1 || mazeSize > kMaxMazeSize) return std::nullopt;
  random.seed(level);
  std::optional<Maze> maze = generateMaze(boardColumns(mazeSize), boardRows(mazeSize), random);
  // The generator has been reseeded by now, so this failure changes the caller's generator, unlike
  // the size check above.
  if (!maze) return std::nullopt;

  // The rotations are drawn in the order the tiles are made: column outer, row inner.
  Grid<TilePlan> tiles(maze->width(), maze->height());
  for (std::int32_t column = 0; column < tiles.columns(); ++column) {
    for (std::int32_t row = 0; row < tiles.rows(); ++row) {
      // The upper bound is exclusive, giving 0..3; maze size 3 makes 3 x 5 = 15 draws.
      const std::int32_t rotation = random.range(0, 4);
      tiles.at(column, row) = planTile(maze->cell(column, row), rotation);
    }
  }
  return LevelPlan(level, std::move(tiles));
}

std::optional<LevelPlan> LevelPlan::build(std::int32_t mazeSize, std::int32_t level) {
  SeededRandom random;
  return build(mazeSize, level, random);
}

Grid<TileOrientation> LevelPlan::startingBoard() const { return boardOf(tiles_, &TilePlan::rotation); }

Grid<TileOrientation> LevelPlan::solvedBoard() const { return boardOf(tiles_, &TilePlan::solutionRotation); }

}  // namespace tessarine
