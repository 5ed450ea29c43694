#pragma once

#include <cstdint>
#include <optional>

#include "puzzle/Direction.h"

namespace tessarine {

// A tile's place on the board: column 0 is the west edge, row 0 the bottom row.
struct TileIndex {
  std::int32_t column = 0;
  std::int32_t row = 0;

  friend constexpr bool operator==(const TileIndex&, const TileIndex&) = default;
};

// A board is mazeSize columns wide and mazeSize + 2 rows high: taller than wide.
constexpr std::int32_t boardColumns(std::int32_t mazeSize) { return mazeSize; }
constexpr std::int32_t boardRows(std::int32_t mazeSize) { return mazeSize + 2; }

// The place beside [column, row] on that side of a board `columns` by `rows` (north is the next row
// up), or nothing beyond its edge; [column, row] is on the board. The puzzle's flow and the board's
// tiles are linked by it.
constexpr std::optional<TileIndex> neighbourOf(TileIndex at, Direction side, std::int32_t columns, std::int32_t rows) {
  switch (side) {
    case Direction::North:
      if (at.row + 1 < rows) return TileIndex{at.column, at.row + 1};
      break;
    case Direction::East:
      if (at.column + 1 < columns) return TileIndex{at.column + 1, at.row};
      break;
    case Direction::South:
      if (at.row >= 1) return TileIndex{at.column, at.row - 1};
      break;
    case Direction::West:
      if (at.column >= 1) return TileIndex{at.column - 1, at.row};
      break;
  }
  return std::nullopt;
}

// Water comes in at the middle of the top row, under the top main pipe, and leaves at the middle of
// the bottom row, above the bottom main pipe. Both are found from the board's dimensions alone.
constexpr TileIndex entryTileOf(std::int32_t columns, std::int32_t rows) { return TileIndex{columns / 2, rows - 1}; }
constexpr TileIndex exitTileOf(std::int32_t columns) { return TileIndex{columns / 2, 0}; }

// The layout fits the rows, plus half a cell, into this share of the visible height, leaving room
// for the in-game display above and below.
inline constexpr float kBoardHeightShare = 0.75F;

// The size of one cell, in the view's units, for a view `halfWidth` by `halfHeight` around the board's
// centre: the columns plus half a cell of margin at each side within the width, the rows plus half a
// cell within kBoardHeightShare of the height, whichever is smaller.
constexpr float boardCellSize(std::int32_t mazeSize, float halfWidth, float halfHeight) {
  const auto m = static_cast<float>(mazeSize);
  const float widthFit = (2.0F * halfWidth) / (m + 1.0F);
  const float heightFit = (2.0F * (kBoardHeightShare * halfHeight)) / ((m + 2.0F) + 0.5F);
  return widthFit < heightFit ? widthFit : heightFit;
}

}  // namespace tessarine
