#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "puzzle/Grid.h"
#include "puzzle/MazeCell.h"

namespace tessarine {

class SeededRandom;

// A maze of width x height cells indexed [x, y] like the board: x the column from west to east, y the
// row from south to north. Two outside cells, in no grid slot, give it its exits: the bottom one south
// of [width / 2, 0] and the top one north of [width / 2, height - 1]; their own slots stay empty.
//
// The maze owns every cell and the cells point at one another. The grid's storage and the two outside
// cells live on the heap and keep their addresses when the maze is moved, so the links stay valid in
// the moved-to maze; a maze cannot be copied, since copied links would point into the original.
class Maze {
 public:
  // The largest width and height a maze may have. The game's mazes are at most 7 x 9.
  static constexpr std::int32_t kMaxSide = 1024;

  // Steps 1 to 3 of the generator: every cell created (column by column) and linked to its neighbours
  // and the two outside cells linked in, nothing carved. Absent when a side is below 1 or above kMaxSide.
  static std::optional<Maze> create(std::int32_t width, std::int32_t height);

  Maze(const Maze&) = delete;
  Maze& operator=(const Maze&) = delete;
  Maze(Maze&&) noexcept = default;
  Maze& operator=(Maze&&) noexcept = default;
  ~Maze() = default;

  // The carve: the start cell x0 = draw(width), then y0 = draw(height), then its depth-first search.
  // Afterwards the grid and the two outside cells form a spanning tree.
  void carve(SeededRandom& random);

  // width + height extra one-sided openings: each draws its side (0 north .. 3 west), then x, then y,
  // and sets that one flag of cell [x, y], even when it is already set or faces the edge of the grid.
  // The neighbour's opposite flag is left alone.
  void openExtraPassages(SeededRandom& random);

  std::int32_t width() const { return cells_.columns(); }
  std::int32_t height() const { return cells_.rows(); }
  MazeCell& cell(std::int32_t x, std::int32_t y) { return cells_.at(x, y); }
  const MazeCell& cell(std::int32_t x, std::int32_t y) const { return cells_.at(x, y); }
  const Grid<MazeCell>& cells() const { return cells_; }
  const MazeCell& bottomOutside() const { return *bottomOutside_; }
  const MazeCell& topOutside() const { return *topOutside_; }

 private:
  Maze(std::int32_t width, std::int32_t height);
  void linkNeighbours();

  Grid<MazeCell> cells_;
  std::unique_ptr<MazeCell> bottomOutside_;
  std::unique_ptr<MazeCell> topOutside_;
};

// The whole generator: create, carve, extra openings. It does not seed `random`: the caller does, so
// that the same seed always gives the same maze. Absent (and nothing drawn) for an invalid size.
std::optional<Maze> generateMaze(std::int32_t width, std::int32_t height, SeededRandom& random);

}  // namespace tessarine
