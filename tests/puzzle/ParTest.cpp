// The par of a level: the fewest turns that solve its board, a turn either way counting one, over every
// orientation that solves it; never more than the turns to the maze's own orientation. (The count itself
// is checked against an exhaustive search in FewestTurnSolverTest.)
#include "puzzle/Par.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "Commands.h"
#include "puzzle/Flow.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/TileConnectivity.h"

#include <nlohmann/json.hpp>

namespace tessarine {
namespace {

// For every piece, the fewest turns either way to the open sides it has in the maze's own solution; no
// symmetry is assumed. The orientation it picks for each piece goes into `turned`. The maze's own
// orientation is one solution of the board, so this is never below the par.
std::int32_t turnsToTheMazesOwnSolution(const LevelPlan& plan, Grid<TileOrientation>* turned) {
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

Grid<TileOrientation> turnedTo(const LevelPlan& plan, const Grid<std::int32_t>& rotations) {
  Grid<TileOrientation> board = plan.startingBoard();
  for (std::size_t i = 0; i < board.size(); ++i) board.cells()[i].rotation = rotations.cells()[i];
  return board;
}

TEST(Par, IsTheFewestTurnsOfASolutionAndNeverAboveTheMazesOwnOrientation) {
  struct Levels {
    std::int32_t mazeSize;
    std::int32_t first;
    std::int32_t last;
  };
  const Levels table[] = {{3, 1, 200}, {3, 100000, 100020}, {5, 1, 60}, {7, 1, 30}, {7, 2147483600, 2147483647}};
  std::int32_t belowTheMaze = 0;
  std::int32_t levelsSeen = 0;
  for (const Levels& levels : table) {
    for (std::int32_t level = levels.first; level <= levels.last && level >= levels.first; ++level) {
      const LevelPlan plan = *LevelPlan::build(levels.mazeSize, level);
      Grid<TileOrientation> turned;
      const std::int32_t maze = turnsToTheMazesOwnSolution(plan, &turned);
      const std::optional<FewestTurnSolution> atPar = parSolutionOf(plan);
      ASSERT_TRUE(atPar.has_value()) << "maze " << levels.mazeSize << ", level " << level;
      const std::int32_t par = parOf(plan);
      EXPECT_EQ(par, atPar->turns) << "maze " << levels.mazeSize << ", level " << level;
      EXPECT_LE(par, maze) << "maze " << levels.mazeSize << ", level " << level;
      EXPECT_TRUE(isSolved(turned)) << "maze " << levels.mazeSize << ", level " << level;
      EXPECT_TRUE(isSolved(turnedTo(plan, atPar->rotations))) << "maze " << levels.mazeSize << ", level " << level;
      belowTheMaze += par < maze ? 1 : 0;
      levelsSeen += 1;
      if (level == levels.last) break;
    }
  }
  // Most boards have a shorter way than the maze's own orientation.
  EXPECT_GT(belowTheMaze, levelsSeen / 2);
}

TEST(Par, APieceNeedsAtMostHalfItsSymmetry) {
  struct Case {
    TileType type;
    std::int32_t from;
    std::int32_t to;
    std::int32_t turns;
  };
  const Case cases[] = {
      {TileType::Corner, 0, 1, 1},   {TileType::Corner, 0, 2, 2}, {TileType::Corner, 0, 3, 1},   {TileType::Corner, 5, 4, 1},
      {TileType::T, 2, 1, 1},        {TileType::T, 7, 1, 2},      {TileType::Straight, 0, 3, 1}, {TileType::Straight, 1, 3, 0},
      {TileType::Straight, 6, 4, 0}, {TileType::Cross, 0, 3, 0},  {TileType::Cross, 9, 2, 0},    {TileType::Error, 1, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fewestTurns(c.type, c.from, c.to), c.turns) << tileTypeName(c.type) << " " << c.from << " -> " << c.to;
  }
}

TEST(Par, IsPartOfTheLevelCommandsOutputWithASolutionAtPar) {
  struct Case {
    std::string difficulty;
    std::int32_t mazeSize;
    std::int32_t level;
  };
  for (const Case& c : {Case{"medium", 5, 12}, Case{"easy", 3, 81}, Case{"hard", 7, 3}}) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(tool::runLevelCommand({c.difficulty, std::to_string(c.level)}, out, err), 0) << err.str();
    const nlohmann::json board = nlohmann::json::parse(out.str());
    const LevelPlan plan = *LevelPlan::build(c.mazeSize, c.level);
    EXPECT_EQ(board["par"], parOf(plan)) << c.difficulty;
    EXPECT_TRUE(board.contains("tiles"));

    // parRotations[column][row], each the tile's start plus 0..3 taps, solves the board in par turns.
    const nlohmann::json& rotations = board["parRotations"];
    ASSERT_EQ(rotations.size(), static_cast<std::size_t>(plan.columns())) << c.difficulty;
    Grid<TileOrientation> turned = plan.startingBoard();
    std::int32_t turns = 0;
    for (std::int32_t column = 0; column < plan.columns(); ++column) {
      ASSERT_EQ(rotations[column].size(), static_cast<std::size_t>(plan.rows())) << c.difficulty;
      for (std::int32_t row = 0; row < plan.rows(); ++row) {
        const std::int32_t rotation = rotations[column][row].get<std::int32_t>();
        const std::int32_t taps = rotation - plan.tile(column, row).rotation;
        ASSERT_TRUE(taps >= 0 && taps <= 3) << c.difficulty << " [" << column << "][" << row << "]";
        turns += std::min(taps, 4 - taps);
        turned.at(column, row).rotation = rotation;
      }
    }
    EXPECT_TRUE(isSolved(turned)) << c.difficulty;
    EXPECT_EQ(turns, board["par"].get<std::int32_t>()) << c.difficulty;
  }
  // The level that told its players a par of 16: six turns solve it.
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(tool::runLevelCommand({"easy", "81"}, out, err), 0);
  EXPECT_EQ(nlohmann::json::parse(out.str())["par"], 6);
}

}  // namespace
}  // namespace tessarine
