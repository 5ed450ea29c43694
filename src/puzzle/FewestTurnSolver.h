#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "puzzle/Flow.h"
#include "puzzle/Grid.h"

namespace tessarine {

// One way to solve a board in the fewest turns, a turn either way counting one.
struct FewestTurnSolution {
  std::int32_t turns = 0;
  // The rotation of every tile once solved this way, [column, row]: its starting rotation plus the
  // clockwise taps, 0..3, to the orientation it is given. One turn the other way is three taps, which is
  // also what a tile's record holds after a turn the other way; so a tile needs min(taps, 4 - taps) turns.
  Grid<std::int32_t> rotations;
};

// What the solver went through, for the benchmark and the memory bound.
struct FewestTurnSearchSize {
  std::size_t widestLayer = 0;  // the most frontier states held after any one tile
  std::size_t statesKept = 0;   // every state of every layer, each kept as one 4-byte back link
};

// The widest board the solver takes: its memory grows with the connectivity states of a row of this
// many columns (see FewestTurnSolver.cpp). The game's widest board has 7 columns.
inline constexpr std::int32_t kWidestSolvableBoard = 9;

// The fewest turns that bring every piece of `start` to an orientation in which the board is solved by
// the flow's test (entry tile open to the north, exit tile open to the south, every tile wet), over every
// orientation of every piece, and one orientation of the pieces that does it. Absent when no orientation
// solves the board, and for an empty board or one wider than kWidestSolvableBoard.
std::optional<FewestTurnSolution> solveInFewestTurns(const Grid<TileOrientation>& start, FewestTurnSearchSize* size = nullptr);

}  // namespace tessarine
