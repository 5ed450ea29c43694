/*
 * Holds two grids of equal size, the tile pointers and the start rotations, which are sized first,
 * then filled cell by cell, and linked last.
 */
#include "board/BoardTiles.h"

#include "board/Tile.h"

namespace tessarine {

void BoardTiles::reset(std::int32_t columns, std::int32_t rows) {
  pieces_ = Grid<Tile*>(columns, rows, nullptr);
  startRotations_ = Grid<std::int32_t>(columns, rows, 0);
}

void BoardTiles::clear() {
  pieces_ = {};
  startRotations_ = {};
}

void BoardTiles::place(TileIndex index, Tile& piece, std::int32_t startRotation) {
  pieces_.at(index.column, index.row) = &piece;
  startRotations_.at(index.column, index.row) = startRotation;
}

// Every cell must be placed before this runs, because the null pointers left by reset are
// dereferenced here. Slots facing off the board are not written.
void BoardTiles::linkNeighbours() {
  for (std::int32_t i = 0; i < columns(); ++i) {
    for (std::int32_t j = 0; j < rows(); ++j) {
      Tile& piece = *pieces_.at(i, j);
      const auto link = [&](Direction side) {
        if (const std::optional<TileIndex> there = neighbourOf({i, j}, side, columns(), rows())) {
          piece.neighbours[Tile::slotOf(side)] = pieces_.at(there->column, there->row);
        }
      };
      link(Direction::North);
      link(Direction::East);
      link(Direction::South);
      link(Direction::West);
    }
  }
}

}  // namespace tessarine
