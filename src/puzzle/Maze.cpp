/*
 * Builds a random maze in three stages that must run in order: cells are created and linked, a
 * depth-first carve follows the links, then extra openings are added. The carve moves only through
 * neighbour pointers, so an unlinked cell would never be reached. All randomness comes from the
 * caller's generator, so the order of the draws is part of the result.
 */
#include "puzzle/Maze.h"

#include <utility>

#include "platform/base/SeededRandom.h"

namespace tessarine {

std::optional<Maze> Maze::create(std::int32_t width, std::int32_t height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return Maze(width, height);
}

Maze::Maze(std::int32_t width, std::int32_t height)
    : cells_(width, height), bottomOutside_(std::make_unique<MazeCell>()), topOutside_(std::make_unique<MazeCell>()) {
  // Linking only takes addresses, so it has to wait until the grid and both outside cells exist.
  linkNeighbours();
}

void Maze::linkNeighbours() {
  const std::int32_t w = width();
  const std::int32_t h = height();
  for (std::int32_t x = 0; x < w; ++x) {
    for (std::int32_t y = 0; y < h; ++y) {
      MazeCell& here = cells_.at(x, y);
      if (y + 1 < h) here.neighbour(Direction::North) = &cells_.at(x, y + 1);
      if (x + 1 < w) here.neighbour(Direction::East) = &cells_.at(x + 1, y);
      if (y >= 1) here.neighbour(Direction::South) = &cells_.at(x, y - 1);
      if (x >= 1) here.neighbour(Direction::West) = &cells_.at(x - 1, y);
    }
  }
  // The exits are in the middle column: below the bottom row and above the top row.
  cells_.at(w / 2, 0).neighbour(Direction::South) = bottomOutside_.get();
  cells_.at(w / 2, h - 1).neighbour(Direction::North) = topOutside_.get();
}

void Maze::carve(SeededRandom& random) {
  const std::int32_t x0 = random.range(0, width());
  const std::int32_t y0 = random.range(0, height());
  cells_.at(x0, y0).dfs(random);
}

void Maze::openExtraPassages(SeededRandom& random) {
  const std::int32_t openings = width() + height();
  for (std::int32_t i = 0; i < openings; ++i) {
    // Three separate statements keep the draws in a fixed order, which function arguments would
    // not. A 7 x 9 maze makes 16 rounds.
    const auto side = static_cast<Direction>(random.range(0, 4));
    const std::int32_t x = random.range(0, width());
    const std::int32_t y = random.range(0, height());
    cells_.at(x, y).openPassage(side);
  }
}

std::optional<Maze> generateMaze(std::int32_t width, std::int32_t height, SeededRandom& random) {
  std::optional<Maze> maze = Maze::create(width, height);
  if (!maze) return std::nullopt;
  maze->carve(random);
  // The carve tests visited marks, not passages, but swapping the two calls would still change the
  // maze a seed gives.
  maze->openExtraPassages(random);
  return maze;
}

}  // namespace tessarine
