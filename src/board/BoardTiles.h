#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Grid.h"

namespace tessarine {

class SceneObject;
class Tile;

// The Tile components of the board's tile objects, found once when they are built so that the flow and
// the drawing need no search, with every tile's rotation as the level was built (where a restart takes
// the board back to). Indexed [column, row] like the tile objects.
class BoardTiles {
 public:
  void reset(std::int32_t columns, std::int32_t rows);
  void clear();
  bool empty() const { return pieces_.size() == 0; }

  std::int32_t columns() const { return pieces_.columns(); }
  std::int32_t rows() const { return pieces_.rows(); }
  // The tile at [column, row]; null outside the board.
  Tile* at(std::int32_t column, std::int32_t row) const { return pieces_.contains(column, row) ? pieces_.at(column, row) : nullptr; }
  Tile* at(TileIndex index) const { return at(index.column, index.row); }
  Tile* entry() const { return at(entryTileOf(columns(), rows())); }
  Tile* exit() const { return at(exitTileOf(columns())); }
  // Column by column, as the record stores them.
  const std::vector<Tile*>& cells() const { return pieces_.cells(); }

  void place(TileIndex index, Tile& piece, std::int32_t startRotation);
  std::int32_t startRotation(TileIndex index) const { return startRotations_.at(index.column, index.row); }

  // Every tile's four slots point at the tiles beside it; slots at the board's edge stay empty.
  void linkNeighbours();

 private:
  Grid<Tile*> pieces_;
  Grid<std::int32_t> startRotations_;
};

}  // namespace tessarine
