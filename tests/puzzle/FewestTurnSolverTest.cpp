// The fewest turns that solve a board, checked against a search that tries every orientation of every
// piece and asks the game's own flow whether the board is solved.
#include "puzzle/FewestTurnSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "puzzle/Flow.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Solution.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {
namespace {

// Every orientation of every piece, by a depth-first search over the four clockwise taps of each piece
// in the grid's own order (column by column), each costing the shorter way round, min(taps, 4 - taps).
// Whether a board is solved is the flow's answer alone. Three cuts keep it quick and lose no solution: a
// tap that gives a piece open sides it already had for fewer turns; a branch that costs no less than the
// best found so far; and a group of placed pieces, joined among themselves, that is open towards no
// piece still unplaced while such pieces remain (water that fills it could never leave it).
class ExhaustiveSearch {
 public:
  explicit ExhaustiveSearch(const Grid<TileOrientation>& start)
      : start_(start), board_(start), placed_(start.columns(), start.rows(), 0), seen_(start.columns(), start.rows(), 0) {}

  std::optional<std::int32_t> fewestTurns() {
    visit(0, 0);
    if (best_ == kNone) return std::nullopt;
    return best_;
  }

 private:
  static constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();

  void visit(std::size_t next, std::int32_t turns) {
    if (turns >= best_) return;
    if (next == board_.size()) {
      if (isSolved(board_)) best_ = turns;
      return;
    }
    // Row by row from the top: the narrow way across, so that a shut-in group shows early.
    const auto column = static_cast<std::int32_t>(next % static_cast<std::size_t>(board_.columns()));
    const auto row = board_.rows() - 1 - static_cast<std::int32_t>(next / static_cast<std::size_t>(board_.columns()));
    placed_.at(column, row) = 1;
    const TileOrientation& piece = start_.at(column, row);
    std::array<Sides, 4> tried{};
    std::size_t triedCount = 0;
    for (std::int32_t taps : {0, 1, 3, 2}) {
      // Cheapest first; taps that give open sides already tried, for no fewer turns, change nothing.
      const Sides sides = openSides(piece.type, piece.rotation + taps);
      if (std::find(tried.begin(), tried.begin() + triedCount, sides) != tried.begin() + triedCount) continue;
      tried[triedCount++] = sides;
      board_.at(column, row).rotation = piece.rotation + taps;
      if (!someGroupIsShutIn({column, row})) visit(next + 1, turns + std::min(taps, 4 - taps));
    }
    placed_.at(column, row) = 0;
    board_.at(column, row) = start_.at(column, row);
  }

  static TileIndex step(TileIndex from, Direction side) {
    switch (side) {
      case Direction::North: return {from.column, from.row + 1};
      case Direction::East: return {from.column + 1, from.row};
      case Direction::South: return {from.column, from.row - 1};
      case Direction::West: return {from.column - 1, from.row};
    }
    return from;
  }

  bool open(TileIndex tile, Direction side) const {
    const TileOrientation& piece = board_.at(tile.column, tile.row);
    return isOpen(piece.type, piece.rotation, side);
  }

  // Placing a piece can shut in only its own group or a group beside it: the others keep their way out.
  bool someGroupIsShutIn(TileIndex placed) {
    for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
      const TileIndex there = step(placed, side);
      if (board_.contains(there.column, there.row) && placed_.at(there.column, there.row) && isShutIn(there)) return true;
    }
    return isShutIn(placed);
  }

  bool isShutIn(TileIndex member) {
    // Each look has its own mark, so that the marks of earlier looks need no clearing.
    ++look_;
    std::size_t members = 0;
    std::vector<TileIndex>& stack = stack_;
    stack.assign(1, member);
    seen_.at(member.column, member.row) = look_;
    while (!stack.empty()) {
      const TileIndex here = stack.back();
      stack.pop_back();
      ++members;
      for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
        const TileIndex there = step(here, side);
        if (!open(here, side) || !board_.contains(there.column, there.row)) continue;
        if (!placed_.at(there.column, there.row)) return false;  // a way out
        if (seen_.at(there.column, there.row) != look_ && open(there, opposite(side))) {
          seen_.at(there.column, there.row) = look_;
          stack.push_back(there);
        }
      }
    }
    return members < board_.size();
  }

  Grid<TileOrientation> start_;
  Grid<TileOrientation> board_;
  Grid<std::uint8_t> placed_;  // 1 where the search has given the piece its orientation
  std::int32_t best_ = kNone;
  Grid<std::uint64_t> seen_;  // the look that last reached each piece
  std::uint64_t look_ = 0;
  std::vector<TileIndex> stack_;
};

// Turns the shorter way round from each piece's start to the rotation the solution gives it.
std::int32_t turnsTo(const Grid<TileOrientation>& start, const Grid<std::int32_t>& rotations) {
  std::int32_t turns = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const std::int32_t taps = rotations.cells()[i] - start.cells()[i].rotation;
    EXPECT_TRUE(taps >= 0 && taps <= 3) << "tile " << i << ": " << taps << " taps";
    turns += std::min(taps, 4 - taps);
  }
  return turns;
}

Grid<TileOrientation> turned(Grid<TileOrientation> board, const Grid<std::int32_t>& rotations) {
  for (std::size_t i = 0; i < board.size(); ++i) board.cells()[i].rotation = rotations.cells()[i];
  return board;
}

// The solver's answer agrees with the search, and its orientation solves the board in that many turns.
void expectFewestTurns(const Grid<TileOrientation>& start, const std::string& what) {
  const std::optional<std::int32_t> expected = ExhaustiveSearch(start).fewestTurns();
  const std::optional<FewestTurnSolution> solution = solveInFewestTurns(start);
  ASSERT_EQ(solution.has_value(), expected.has_value()) << what;
  if (!solution) return;
  EXPECT_EQ(solution->turns, *expected) << what;
  ASSERT_EQ(solution->rotations.columns(), start.columns()) << what;
  ASSERT_EQ(solution->rotations.rows(), start.rows()) << what;
  EXPECT_TRUE(isSolved(turned(start, solution->rotations))) << what;
  EXPECT_EQ(turnsTo(start, solution->rotations), solution->turns) << what;
}

// The maze's own solution, turned the shorter way round piece by piece.
std::int32_t turnsToTheMazesOwnSolution(const LevelPlan& plan) {
  std::int32_t turns = 0;
  for (const TilePlan& tile : plan.tiles().cells()) {
    const std::int32_t taps = tapsBetween(tile.rotation, tile.solutionRotation);
    turns += std::min(taps, 4 - taps);
  }
  return turns;
}

TEST(FewestTurnSolver, MatchesTheExhaustiveSearchOnEveryEasyBoardOfATableOfLevels) {
  struct Levels {
    std::int32_t first;
    std::int32_t last;
  };
  const Levels table[] = {{1, 300}, {5000, 5010}, {2147483640, 2147483647}};
  for (const Levels& levels : table) {
    for (std::int32_t level = levels.first; level <= levels.last && level >= levels.first; ++level) {
      expectFewestTurns(LevelPlan::build(3, level)->startingBoard(), "Easy level " + std::to_string(level));
      if (level == levels.last) break;
    }
  }
}

// Boards of every shape at random, small enough to search in full, many of them with no solution at all.
TEST(FewestTurnSolver, MatchesTheExhaustiveSearchOnSmallBoardsMadeForTheTest) {
  struct Size {
    std::int32_t columns;
    std::int32_t rows;
    int boards;
  };
  const Size sizes[] = {{1, 1, 10}, {1, 3, 20}, {2, 2, 40}, {2, 3, 40}, {3, 2, 40}, {3, 3, 60}, {2, 5, 30}, {4, 3, 30}};
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> shape(0, 99);
  std::uniform_int_distribution<std::int32_t> rotation(0, 11);
  int solvable = 0;
  int unsolvable = 0;
  for (const Size& size : sizes) {
    for (int b = 0; b < size.boards; ++b) {
      Grid<TileOrientation> board(size.columns, size.rows);
      for (TileOrientation& tile : board.cells()) {
        // Mostly corners and Ts, whose four orientations all differ; now and then a piece of no shape.
        const int roll = shape(random);
        tile.type = roll < 35   ? TileType::Corner
                    : roll < 70 ? TileType::T
                    : roll < 88 ? TileType::Straight
                    : roll < 98 ? TileType::Cross
                                : TileType::Error;
        tile.rotation = rotation(random);
      }
      const std::optional<std::int32_t> fewest = ExhaustiveSearch(board).fewestTurns();
      (fewest ? solvable : unsolvable) += 1;
      expectFewestTurns(board, std::to_string(size.columns) + " x " + std::to_string(size.rows) + " board " + std::to_string(b));
    }
  }
  // Both answers were put to the test.
  EXPECT_GT(solvable, 50);
  EXPECT_GT(unsolvable, 50);
}

TEST(FewestTurnSolver, HandMadeBoardsGiveTheirKnownCount) {
  using enum TileType;
  struct Case {
    std::string name;
    Grid<TileOrientation> board;
    std::optional<std::int32_t> turns;
  };
  auto column = [](std::vector<TileOrientation> fromBottom) {
    Grid<TileOrientation> board(1, static_cast<std::int32_t>(fromBottom.size()));
    for (std::size_t j = 0; j < fromBottom.size(); ++j) board.at(0, static_cast<std::int32_t>(j)) = fromBottom[j];
    return board;
  };
  const Case cases[] = {
      {"three straights across, each a quarter turn from solved", column({{Straight, 1}, {Straight, 3}, {Straight, 5}}), 3},
      {"a straight a half turn round is already solved", column({{Straight, 2}, {Straight, 0}, {Cross, 1}}), 0},
      {"a T that must lose its closed side north and south", column({{Straight, 0}, {T, 1}, {Straight, 0}}), 1},
      {"a T turned the other way once", column({{Straight, 0}, {T, 0}, {Straight, 0}}), 0},
      {"a corner cannot carry water straight down", column({{Straight, 0}, {Corner, 0}, {Straight, 0}}), std::nullopt},
      {"a piece of no shape holds no water", column({{Straight, 0}, {Error, 0}, {Straight, 0}}), std::nullopt},
      {"the empty board", Grid<TileOrientation>(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<FewestTurnSolution> solution = solveInFewestTurns(c.board);
    ASSERT_EQ(solution.has_value(), c.turns.has_value()) << c.name;
    if (solution) {
      EXPECT_EQ(solution->turns, *c.turns) << c.name;
    }
  }
}

// Easy level 81: the maze's own orientation is 16 turns away, yet 6 turns solve it.
TEST(FewestTurnSolver, ALevelSolvedInFewerTurnsThanItsMazeOrientationNeeds) {
  const LevelPlan plan = *LevelPlan::build(3, 81);
  const std::optional<FewestTurnSolution> solution = solveInFewestTurns(plan.startingBoard());
  ASSERT_TRUE(solution.has_value());
  EXPECT_EQ(turnsToTheMazesOwnSolution(plan), 16);
  EXPECT_EQ(solution->turns, 6);
  EXPECT_EQ(ExhaustiveSearch(plan.startingBoard()).fewestTurns(), 6);
  const Grid<TileOrientation> solved = turned(plan.startingBoard(), solution->rotations);
  EXPECT_TRUE(isSolved(solved));
  EXPECT_NE(solved, plan.solvedBoard()) << "a solution of its own, not the maze's";
}

// Larger boards than the search can try: the answer still solves the board in its count, never costs
// more than the maze's own orientation, and the frontier never holds more states than its stated bound.
TEST(FewestTurnSolver, MediumAndHardBoardsAreSolvedInTheirCountWithinTheMemoryBound) {
  struct Levels {
    std::int32_t mazeSize;
    std::int32_t count;
    std::size_t mostStates;  // the bound for mazeSize + 1 plugs, from the solver's own reckoning
  };
  for (const Levels& levels : {Levels{5, 60, 731}, Levels{7, 30, 12235}}) {
    for (std::int32_t level = 1; level <= levels.count; ++level) {
      const LevelPlan plan = *LevelPlan::build(levels.mazeSize, level);
      const std::string what = "maze " + std::to_string(levels.mazeSize) + ", level " + std::to_string(level);
      FewestTurnSearchSize size;
      const std::optional<FewestTurnSolution> solution = solveInFewestTurns(plan.startingBoard(), &size);
      ASSERT_TRUE(solution.has_value()) << what;
      EXPECT_TRUE(isSolved(turned(plan.startingBoard(), solution->rotations))) << what;
      EXPECT_EQ(turnsTo(plan.startingBoard(), solution->rotations), solution->turns) << what;
      EXPECT_LE(solution->turns, turnsToTheMazesOwnSolution(plan)) << what;
      EXPECT_LE(size.widestLayer, levels.mostStates) << what;
    }
  }
}

TEST(FewestTurnSolver, RefusesABoardWiderThanItTakes) {
  Grid<TileOrientation> wide(kWidestSolvableBoard + 1, 3, TileOrientation{TileType::Cross, 0});
  EXPECT_FALSE(solveInFewestTurns(wide).has_value());
  Grid<TileOrientation> widest(kWidestSolvableBoard, 3, TileOrientation{TileType::Cross, 0});
  const std::optional<FewestTurnSolution> crosses = solveInFewestTurns(widest);
  ASSERT_TRUE(crosses.has_value());
  EXPECT_EQ(crosses->turns, 0);
}

// A damaged record can carry a rotation at the top of the range: the solution's rotations stay valid.
TEST(FewestTurnSolver, ARotationAtTheTopOfTheRangeKeepsItsOrientation) {
  Grid<TileOrientation> board(1, 3, TileOrientation{TileType::Straight, 0});
  board.at(0, 1).rotation = std::numeric_limits<std::int32_t>::max();  // 3 mod 4: across
  const std::optional<FewestTurnSolution> solution = solveInFewestTurns(board);
  ASSERT_TRUE(solution.has_value());
  EXPECT_EQ(solution->turns, 1);
  EXPECT_TRUE(isSolved(turned(board, solution->rotations)));
}

}  // namespace
}  // namespace tessarine
