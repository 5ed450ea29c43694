/*
 * Pins how a level number becomes a board: the number seeds the generator, the maze takes its
 * draws first, and the tiles' starting rotations take the draws that follow. Fixed strings guard
 * the result, and other tests rebuild the same steps by hand, reuse a generator in an arbitrary
 * state and try sizes that must be refused. The taps and rotations of the solution are checked
 * alone, then over thousands of levels by tapping each starting board into its solution and asking
 * the flow whether it is solved.
 */
#include "puzzle/LevelPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/SeededRandom.h"
#include "puzzle/Difficulty.h"
#include "puzzle/Maze.h"
#include "puzzle/Solution.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {
namespace {

constexpr std::array<GameDifficulty, 3> kDifficulties = {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard};

// Only for playable difficulties: NotSet has maze size 0, for which build gives no plan to unwrap.
// ASSERT_TRUE cannot be used here, as it needs a function that returns void.
LevelPlan plan(GameDifficulty difficulty, std::int32_t level) {
  std::optional<LevelPlan> built = LevelPlan::build(mazeSizeFor(difficulty), level);
  EXPECT_TRUE(built.has_value());
  return std::move(*built);
}

// Every tile as its shape letter (S straight, C corner, T, X cross, E error) and starting rotation,
// each column from the bottom row up, columns west to east separated by spaces.
std::string compactBoard(const LevelPlan& level) {
  std::string text;
  for (std::int32_t column = 0; column < level.columns(); ++column) {
    if (column > 0) text += ' ';
    for (std::int32_t row = 0; row < level.rows(); ++row) {
      const TilePlan& tile = level.tile(column, row);
      // The letters stand in the order of the TileType values. Starting rotations are 0 to 3, so
      // each tile takes exactly two characters and a Medium column of 7 tiles takes 14.
      text += "SCTXE"[static_cast<std::size_t>(tile.type)];
      text += std::to_string(tile.rotation);
    }
  }
  return text;
}

// Level N is the same board forever and on every machine: saved progress is restored onto the board
// rebuilt from its number, so any change to these strings breaks every player's saved game.
TEST(LevelPlan, BoardsArePinnedForever) {
  struct Golden {
    GameDifficulty difficulty;
    std::int32_t level;
    const char* board;
  };
  // The plan itself accepts negative levels and the largest 32-bit one, so those are pinned as
  // well. The Hard strings are split over two literals that the language joins; the blank that
  // ends the first one separates two columns and must stay.
  const std::array<Golden, 9> goldens = {{
      {GameDifficulty::Easy, 1, "T2C3S3T2C1 C1C1C3T3X1 S2T3T1C3S0"},
      {GameDifficulty::Easy, 2, "C3T3S2S3T3 X3S0C1C2T1 C3S0C2C0T0"},
      {GameDifficulty::Easy, 1000, "T0S3T2S2S1 X1S3C0T3T2 C1T1S0C2S0"},
      {GameDifficulty::Medium, 1, "S0S0T1S0C1S2C1 C2C2C3X3T1C2T2 C0T3T3C3C2S1C0 C0C2C0C2C1T2C1 S0C1S1T2S3S3C2"},
      {GameDifficulty::Medium, 77, "C0T1S2S0S1C1S2 S2S0S2T1T2T0S2 T1S1C3T0S0S3X0 C0S3S0C1C3T3S1 C1S2T2C3C3C2T2"},
      {GameDifficulty::Hard, 1,
       "T2S1C2C2C3C2S3T0C2 S2T0C2S3S1C1C2S2S0 T0T3C3C3T2C0C0C1S0 X1S3C1S0S2X1S3C0X2 S1C0C0S1S2C2C3T3C3 T0S0C0C1C3C0C3T0C0 "
       "S3C3C0C0C3C2S3S1C3"},
      {GameDifficulty::Hard, 5000,
       "C1S0S2C2S3S2S0T3C1 S0C2T1C0C3S1C0S3T2 S2S0S1S2T3S0C0S2T2 C1X2S0S2C1T0C0S3T0 T0S1S0T2S3C3S1S1C2 S1C1S3C1C0C0C2T2S1 "
       "S2C0S2S0C0C1S0T1C3"},
      {GameDifficulty::Hard, -3,
       "C2S1T1S3T1C0T3S0C2 T3C3T0S0T3C2S1C1S2 S1S1T2S1S3C1S0C3S3 T3T3C2C0C2C1C2C0X0 T3C1S2C1T1S1C1S0S0 S1C2C0C0T0S1T3C0S3 "
       "C1S1C0C2C3T0S3S2C1"},
      {GameDifficulty::Medium, INT32_MAX, "C1T1C2T3C2S0C1 S0S3S1S0C3S0S1 T3S3C1C2C0S3X3 S0S3T2S2T0C1T1 C3C2T1S2S2C3S2"},
  }};
  for (const Golden& golden : goldens) {
    EXPECT_EQ(compactBoard(plan(golden.difficulty, golden.level)), golden.board)
        << difficultyName(golden.difficulty) << " " << golden.level;
  }
}

TEST(LevelPlan, BoardIsTallerThanWideWithEntryAndExitInTheMiddleColumn) {
  struct Case {
    GameDifficulty difficulty;
    std::int32_t columns;
    std::int32_t rows;
    TileIndex entry;
    TileIndex exit;
  };
  // The rows are the maze size plus 2, the entry is in the top row and the exit in row 0. For maze
  // size 5 that gives 7 rows, column 5 / 2 = 2, entry row 6 and exit row 0.
  const std::array<Case, 3> cases = {{
      {GameDifficulty::Easy, 3, 5, {1, 4}, {1, 0}},
      {GameDifficulty::Medium, 5, 7, {2, 6}, {2, 0}},
      {GameDifficulty::Hard, 7, 9, {3, 8}, {3, 0}},
  }};
  for (const Case& c : cases) {
    const LevelPlan level = plan(c.difficulty, 1);
    EXPECT_EQ(level.mazeSize(), c.columns);
    EXPECT_EQ(level.columns(), c.columns);
    EXPECT_EQ(level.rows(), c.rows);
    EXPECT_EQ(level.tiles().size(), static_cast<std::size_t>(c.columns * c.rows));
    EXPECT_EQ(level.entry(), c.entry);
    EXPECT_EQ(level.exit(), c.exit);
    EXPECT_EQ(level.level(), 1);
  }
}

// The shapes come from the maze built from the level number, and the starting rotations are the
// draws that follow the maze's, one per tile, column outer and row inner.
TEST(LevelPlan, RotationsAreDrawnAfterTheMazeColumnByColumn) {
  for (std::int32_t level : {1, 42, -9}) {
    SeededRandom random;
    random.seed(level);
    // This must run before the loops: it uses up the maze's draws and leaves the generator where
    // the rotations begin.
    const std::optional<Maze> maze = generateMaze(5, 7, random);
    const LevelPlan built = plan(GameDifficulty::Medium, level);
    for (std::int32_t column = 0; column < 5; ++column) {
      for (std::int32_t row = 0; row < 7; ++row) {
        const TilePlan& tile = built.tile(column, row);
        EXPECT_EQ(tile.type, maze->cell(column, row).getType());
        EXPECT_EQ(tile.passages, maze->cell(column, row).passages());
        // One draw per tile, with 4 itself excluded. Swapping the loops, or drawing once more or
        // less, would set the later draws against the wrong tiles.
        EXPECT_EQ(tile.rotation, random.range(0, 4)) << "level " << level << " [" << column << ", " << row << "]";
      }
    }
  }
}

TEST(LevelPlan, SeedsTheSharedGeneratorWhateverItsState) {
  SeededRandom shared;
  shared.seed(12345);
  // Moves the generator to a state unrelated to level 8, so the boards can agree only if build
  // seeds it again from the level number.
  for (int i = 0; i < 17; ++i) shared.next();
  const std::optional<LevelPlan> fromShared = LevelPlan::build(7, 8, shared);
  const LevelPlan fresh = plan(GameDifficulty::Hard, 8);
  EXPECT_EQ(fromShared->tiles(), fresh.tiles());
  EXPECT_EQ(compactBoard(plan(GameDifficulty::Hard, 8)), compactBoard(fresh));
  // A neighbouring level must differ, otherwise the equalities above would also hold for a build
  // that ignored its number.
  EXPECT_NE(compactBoard(plan(GameDifficulty::Hard, 9)), compactBoard(fresh));
}

TEST(LevelPlan, InvalidMazeSizeGivesNoPlanAndLeavesTheGeneratorAlone) {
  for (std::int32_t mazeSize : {0, -1, -7, LevelPlan::kMaxMazeSize + 1, INT32_MAX, INT32_MIN}) {
    SeededRandom random;
    random.seed(4);
    // A copy taken before the call: the next draws agree only if build refused the size before it
    // seeded or drew from the generator.
    SeededRandom untouched = random;
    EXPECT_FALSE(LevelPlan::build(mazeSize, 1, random).has_value()) << mazeSize;
    EXPECT_EQ(random.next(), untouched.next());
  }
}

TEST(Solution, TapsAreTheQuarterTurnsBetweenTwoRotations) {
  EXPECT_EQ(tapsBetween(0, 0), 0);
  EXPECT_EQ(tapsBetween(3, 0), 1);
  EXPECT_EQ(tapsBetween(1, 0), 3);
  EXPECT_EQ(tapsBetween(5, 2), 1);
  // Taps are the clockwise distance modulo 4. The lowest value is 0 modulo 4 and the highest is 3,
  // hence 3 taps one way and 1 back, although the plain difference would not fit in 32 bits.
  EXPECT_EQ(tapsBetween(INT32_MIN, INT32_MAX), 3);
  EXPECT_EQ(tapsBetween(INT32_MAX, INT32_MIN), 1);
}

TEST(Solution, CoveringRotationNeedsTheFewestTaps) {
  const Sides north{true, false, false, false};
  const Sides northEast{true, true, false, false};
  // The result is a rotation from 0 to 3, not a number of taps, and it may open more sides than
  // asked: a straight open to the north is open to the south too.
  EXPECT_EQ(coveringRotation(TileType::Straight, north, 1), 2);  // 2 is one tap from 1; 0 would be three
  EXPECT_EQ(coveringRotation(TileType::Straight, north, 0), 0);
  EXPECT_EQ(coveringRotation(TileType::Corner, northEast, 0), 3);
  EXPECT_EQ(coveringRotation(TileType::Corner, northEast, 7), 3);  // already there: no tap
  EXPECT_EQ(coveringRotation(TileType::Cross, Sides{true, true, true, true}, 2), 2);
  // With no side required the present rotation will do, and it comes back reduced: 5 becomes 1.
  EXPECT_EQ(coveringRotation(TileType::Error, Sides{}, 5), 1);
  // An error piece opens no side and a straight never opens two adjacent ones, so no rotation can
  // cover these.
  EXPECT_FALSE(coveringRotation(TileType::Error, north, 0).has_value());
  EXPECT_FALSE(coveringRotation(TileType::Straight, northEast, 0).has_value());
}

// Over many levels of every difficulty: the maze's guarantees hold, and the level's own solution,
// reached from the start by its taps, solves the board.
TEST(LevelPlan, EveryLevelIsSolvableByItsSolutionTaps) {
  constexpr std::int32_t kLevels = 2000;
  for (GameDifficulty difficulty : kDifficulties) {
    const std::int32_t mazeSize = mazeSizeFor(difficulty);
    // One generator serves all the levels of a difficulty, which works because each build seeds it
    // afresh.
    SeededRandom random;
    // Counted, not forbidden, since a random start may happen to be solved; fewer than 2000 / 100
    // = 20 are allowed.
    std::int32_t solvedAtStart = 0;
    for (std::int32_t number = 1; number <= kLevels; ++number) {
      SCOPED_TRACE(testing::Message() << difficultyName(difficulty) << " " << number);
      const std::optional<LevelPlan> level = LevelPlan::build(mazeSize, number, random);
      ASSERT_TRUE(level.has_value());
      ASSERT_EQ(level->columns(), mazeSize);
      ASSERT_EQ(level->rows(), mazeSize + 2);
      // The entry and exit need passages through the border, or the water could neither come in
      // nor reach the bottom pipe.
      ASSERT_TRUE(level->tile(level->entry().column, level->entry().row).passages.north);
      ASSERT_TRUE(level->tile(level->exit().column, level->exit().row).passages.south);

      Grid<TileOrientation> tapped = level->startingBoard();
      for (std::size_t i = 0; i < level->tiles().size(); ++i) {
        const TilePlan& tile = level->tiles().cells()[i];
        ASSERT_GE(tile.rotation, 0);
        ASSERT_LE(tile.rotation, 3);
        ASSERT_NE(tile.type, TileType::Error);
        // Covering goes one way: each maze passage must be open in the solution, while further
        // open sides are allowed.
        ASSERT_TRUE(tile.passages.coveredBy(openSides(tile.type, tile.solutionRotation)));
        ASSERT_EQ(tile.solutionTaps, tapsBetween(tile.rotation, tile.solutionRotation));
        tapped.cells()[i].rotation += tile.solutionTaps;  // taps are never reduced
      }
      ASSERT_TRUE(isSolved(level->solvedBoard()));
      // Rotations here can exceed 3, for example 3 + 2 = 5, so this also checks that the flow
      // reads them modulo 4.
      ASSERT_TRUE(isSolved(tapped));
      if (isSolved(level->startingBoard())) ++solvedAtStart;
    }
    // A scrambled board is almost never solved as it starts.
    EXPECT_LT(solvedAtStart, kLevels / 100) << difficultyName(difficulty);
  }
}

// Size 0 for NotSet is one that LevelPlan::build refuses. Parsing ignores letter case but not
// blanks, and NotSet has a name to print that is not accepted as input.
TEST(Difficulty, MazeSizesAndNames) {
  EXPECT_EQ(mazeSizeFor(GameDifficulty::Easy), 3);
  EXPECT_EQ(mazeSizeFor(GameDifficulty::Medium), 5);
  EXPECT_EQ(mazeSizeFor(GameDifficulty::Hard), 7);
  EXPECT_EQ(mazeSizeFor(GameDifficulty::NotSet), 0);
  EXPECT_EQ(parsePlayableDifficulty("easy"), GameDifficulty::Easy);
  EXPECT_EQ(parsePlayableDifficulty("Medium"), GameDifficulty::Medium);
  EXPECT_EQ(parsePlayableDifficulty("HARD"), GameDifficulty::Hard);
  EXPECT_FALSE(parsePlayableDifficulty("NotSet").has_value());
  EXPECT_FALSE(parsePlayableDifficulty("hard ").has_value());
  EXPECT_FALSE(parsePlayableDifficulty("").has_value());
  EXPECT_EQ(difficultyName(GameDifficulty::NotSet), "NotSet");
}

}  // namespace
}  // namespace tessarine
