#pragma once

#include <cstdint>

#include "puzzle/Grid.h"
#include "puzzle/TileType.h"

namespace tessarine {

// What the flow needs of a piece: its shape and its (unreduced) rotation.
struct TileOrientation {
  TileType type = TileType::Error;
  std::int32_t rotation = 0;

  friend bool operator==(const TileOrientation&, const TileOrientation&) = default;
};

enum class Water : std::uint8_t { Dry, Wet };

struct FlowResult {
  Grid<Water> water;           // which tiles the water reaches, [column, row]
  bool bottomPipeWet = false;  // the exit tile holds water and is open to the south
  bool solved = false;         // ... and every tile holds water
};

// The water of the top main pipe enters the entry tile (middle of the top row) through its north side,
// if that side is open, and spreads between neighbours through pairs of open sides that face each
// other. An open side that faces the border or a closed side lets nothing through and does no harm.
// The board is solved when every tile is wet and the exit tile (middle of the bottom row) is open to
// the south. An empty board holds no water and is not solved.
FlowResult computeFlow(const Grid<TileOrientation>& board);

bool isSolved(const Grid<TileOrientation>& board);

}  // namespace tessarine
