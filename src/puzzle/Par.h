#pragma once

#include <cstdint>
#include <optional>

#include "puzzle/FewestTurnSolver.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/TileConnectivity.h"
#include "puzzle/TileType.h"

namespace tessarine {

// After how many quarter turns a piece of this shape has the same open sides again: a straight after a
// half turn, a cross (and a piece of no shape) after every quarter, a corner and a T only after a full
// turn.
constexpr std::int32_t symmetryPeriod(TileType type) {
  const Sides unturned = openSides(type, 0);
  for (std::int32_t turns = 1; turns < 4; ++turns) {
    if (openSides(type, turns) == unturned) return turns;
  }
  return 4;
}

// The fewest turns, a turn either way counting one, that bring a piece of this shape from rotation
// `from` to the open sides it has at rotation `to`: 0 to 2 for a corner or a T, at most 1 for a
// straight, always 0 for a cross.
std::int32_t fewestTurns(TileType type, std::int32_t from, std::int32_t to);

// The level's par: the fewest turns that solve its board from the start, a turn either way counting
// one, over every orientation of the pieces that solves it (the maze's own is only one of them), with
// one orientation that solves it in that many. Worked out once per level, never per frame: a Hard board
// takes about a millisecond and a half. Absent only for a board wider than the solver takes, which the
// game never builds.
std::optional<FewestTurnSolution> parSolutionOf(const LevelPlan& plan);

// The par alone; -1 where parSolutionOf is absent.
std::int32_t parOf(const LevelPlan& plan);

}  // namespace tessarine
