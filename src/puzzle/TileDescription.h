#pragma once

#include <cstdint>
#include <string>

#include "puzzle/BoardGeometry.h"
#include "puzzle/TileType.h"

namespace tessarine {

// What a piece is, in words, for a player who hears the board instead of seeing it: its shape, the sides
// its pipe is open to, whether the water reaches it, and whether it is locked.
struct TileFacts {
  TileType type = TileType::Straight;
  std::int32_t rotation = 0;
  bool wet = false;
  bool locked = false;

  friend bool operator==(const TileFacts&, const TileFacts&) = default;
};

// "corner, open east and south, full of water", "cross, open on every side, dry, locked".
std::string describePiece(const TileFacts& piece);

// The piece with its place first, rows counted from the top as the player reads the board, and the main
// pipe it joins where it is the entry or the exit tile: "Row 1, column 2: straight, open north and
// south, full of water, under the top main pipe".
std::string describeTile(const TileFacts& piece, TileIndex at, std::int32_t columns, std::int32_t rows);

}  // namespace tessarine
