#pragma once

#include <optional>

#include "board/Tile.h"
#include "puzzle/Direction.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {

// The tiles on the screen as a board of the puzzle's flood fill: a piece is a tile, its neighbours are
// the tiles it is linked to, its water mark is `empty`, and a tile marked wet takes the water colour at
// once (updateColor), so that the water shows in the frame it arrives.
struct TileLinks {
  using Piece = Tile*;

  bool opens(const Tile* piece, Direction side) const { return isOpen(piece->type, piece->rotation, side); }
  std::optional<Tile*> neighbour(const Tile* piece, Direction side) const {
    Tile* next = piece->neighbours[Tile::slotOf(side)];
    return next ? std::optional<Tile*>(next) : std::nullopt;
  }
  bool dry(const Tile* piece) const { return piece->empty; }
  void wet(Tile* piece) const {
    piece->empty = false;
    piece->updateColor();
  }
};

}  // namespace tessarine
