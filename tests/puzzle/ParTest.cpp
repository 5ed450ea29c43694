// The par of a level: the fewest turns that solve its board, a turn either way counting one, checked on
// a table of levels against a count that tries every orientation of every piece.
#include "puzzle/Par.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>

#include "Commands.h"
#include "puzzle/Flow.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/TileConnectivity.h"

#include <nlohmann/json.hpp>

namespace tessarine {
namespace {

// For every piece, the fewest turns either way to any orientation whose open sides are those of the
// solved board; no symmetry is assumed. The orientation it picks for each piece goes into `turned`.
std::int32_t bruteForcePar(const LevelPlan& plan, Grid<TileOrientation>* turned) {
  std::int32_t total = 0;
  *turned = plan.startingBoard();
  for (std::int32_t column = 0; column < plan.columns(); ++column) {
    for (std::int32_t row = 0; row < plan.rows(); ++row) {
      const TilePlan& tile = plan.tile(column, row);
      const Sides wanted = openSides(tile.type, tile.solutionRotation);
      std::optional<std::int32_t> best;
      for (std::int32_t clockwise = 0; clockwise < 4; ++clockwise) {
        if (openSides(tile.type, tile.rotation + clockwise) != wanted) continue;
        const std::int32_t turns = std::min(clockwise, 4 - clockwise);
        if (!best || turns < *best) {
          best = turns;
          turned->at(column, row).rotation = tile.rotation + clockwise;
        }
      }
      total += best.value_or(0);
    }
  }
  return total;
}

TEST(Par, EqualsTheBruteForceCountOnATableOfLevelsAndItsTurnsSolveTheBoard) {
  struct Levels {
    std::int32_t mazeSize;
    std::int32_t first;
    std::int32_t last;
  };
  const Levels table[] = {{3, 1, 200}, {3, 100000, 100020}, {5, 1, 60}, {7, 1, 30}, {7, 2147483600, 2147483647}};
  for (const Levels& levels : table) {
    for (std::int32_t level = levels.first; level <= levels.last && level >= levels.first; ++level) {
      const LevelPlan plan = *LevelPlan::build(levels.mazeSize, level);
      Grid<TileOrientation> turned;
      const std::int32_t expected = bruteForcePar(plan, &turned);
      const std::int32_t par = parOf(plan);
      EXPECT_EQ(par, expected) << "maze " << levels.mazeSize << ", level " << level;
      EXPECT_TRUE(isSolved(turned)) << "maze " << levels.mazeSize << ", level " << level;
      // Turning either way never needs more than the level's own clockwise taps.
      std::int32_t taps = 0;
      for (const TilePlan& tile : plan.tiles().cells()) taps += tile.solutionTaps;
      EXPECT_LE(par, taps) << "maze " << levels.mazeSize << ", level " << level;
      if (level == levels.last) break;
    }
  }
}

TEST(Par, APieceNeedsAtMostHalfItsSymmetry) {
  struct Case {
    TileType type;
    std::int32_t from;
    std::int32_t to;
    std::int32_t turns;
  };
  const Case cases[] = {
      {TileType::Corner, 0, 1, 1}, {TileType::Corner, 0, 2, 2}, {TileType::Corner, 0, 3, 1},
      {TileType::Corner, 5, 4, 1}, {TileType::T, 2, 1, 1},      {TileType::T, 7, 1, 2},
      {TileType::Straight, 0, 3, 1}, {TileType::Straight, 1, 3, 0}, {TileType::Straight, 6, 4, 0},
      {TileType::Cross, 0, 3, 0},  {TileType::Cross, 9, 2, 0},  {TileType::Error, 1, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fewestTurns(c.type, c.from, c.to), c.turns) << tileTypeName(c.type) << " " << c.from << " -> " << c.to;
  }
}

TEST(Par, IsPartOfTheLevelCommandsOutput) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(tool::runLevelCommand({"medium", "12"}, out, err), 0) << err.str();
  const nlohmann::json board = nlohmann::json::parse(out.str());
  EXPECT_EQ(board["par"], parOf(*LevelPlan::build(5, 12)));
  EXPECT_TRUE(board.contains("tiles"));
}

}  // namespace
}  // namespace tessarine
