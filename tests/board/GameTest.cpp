// The board controller on the headless backend: building a level, the flow and solve detection, and
// snapshots taken from and restored to the board, damaged ones included.
#include "board/Game.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "board/BoardStage.h"
#include "puzzle/Flow.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::planOf;
using testsupport::rotationClosing;
using testsupport::tilesOf;
using testsupport::turnToSolution;

// Expected tints of the bottom main pipe. They are taken from Tile, so a change of its colours
// needs no change here.
constexpr Color kWater = Tile::kWaterColor;
constexpr Color kWhite = Tile::kDryColor;

// --- Building a level

TEST(LevelConstruction, TheBoardHasExactlyTheShapesAndStartingRotationsOfTheLevelsPlan) {
  // One board to build. The expected shapes and rotations are not written down here; the test
  // takes them from a plan it builds itself for the same size and level.
  struct Golden {
    GameDifficulty difficulty;
    std::int32_t level;
  };
  // Besides ordinary levels, the list has the highest level number an int32 can hold and a
  // negative one, so building must cope with both without a special case for low or positive
  // numbers.
  const Golden goldens[] = {
      {GameDifficulty::Easy, 1},   {GameDifficulty::Easy, 2},    {GameDifficulty::Easy, 1000},
      {GameDifficulty::Medium, 1}, {GameDifficulty::Medium, 77}, {GameDifficulty::Medium, INT32_MAX},
      {GameDifficulty::Hard, 1},   {GameDifficulty::Hard, 5000}, {GameDifficulty::Hard, -3},
  };
  for (const Golden& golden : goldens) {
    BoardStage stage;
    Game& game = stage.startBoard(golden.difficulty);
    // startBoard has already built a board from its start logic, so this call replaces those tiles
    // with the ones of the level under test.
    game.GenerateLevel(golden.level);
    const LevelPlan plan = *LevelPlan::build(mazeSizeFor(golden.difficulty), golden.level);
    // The dimensions are asserted, not just expected, because the loops below run over the plan's
    // size and would index outside a smaller board.
    ASSERT_EQ(game.tiles.columns(), plan.columns());
    ASSERT_EQ(game.tiles.rows(), plan.rows());
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) {
        EXPECT_EQ(game.tile(i, j)->type, plan.tile(i, j).type) << golden.level << " [" << i << ", " << j << "]";
        EXPECT_EQ(game.tile(i, j)->rotation, plan.tile(i, j).rotation) << golden.level << " [" << i << ", " << j << "]";
        // The grid stores scene objects while tile() returns their Tile components; both ways of
        // reaching a cell must end at the same object.
        EXPECT_EQ(game.tiles.at(i, j), &game.tile(i, j)->object());
      }
    }
  }
}

TEST(LevelConstruction, EachDifficultyHasItsGridEntryAndExitAndTilesLinkedToTheirNeighboursOnly) {
  struct Case {
    GameDifficulty difficulty;
    std::int32_t columns;
    std::int32_t rows;
    TileIndex entry;
    TileIndex exit;
  };
  // The grid has two rows more than columns, and entry and exit sit in the middle column. Row 0 is
  // the lowest: on Medium, 5 columns give column 5 / 2 = 2, with the entry in the top row 6 and
  // the exit in row 0.
  const Case cases[] = {
      {GameDifficulty::Easy, 3, 5, {1, 4}, {1, 0}},
      {GameDifficulty::Medium, 5, 7, {2, 6}, {2, 0}},
      {GameDifficulty::Hard, 7, 9, {3, 8}, {3, 0}},
  };
  for (const Case& c : cases) {
    BoardStage stage;
    Game& game = stage.startBoard(c.difficulty);
    EXPECT_EQ(game.mazeSize, c.columns);
    ASSERT_EQ(game.tiles.columns(), c.columns);
    ASSERT_EQ(game.tiles.rows(), c.rows);
    EXPECT_EQ(game.entryTile(), game.tile(c.entry.column, c.entry.row));
    EXPECT_EQ(game.exitTile(), game.tile(c.exit.column, c.exit.row));
    for (std::int32_t i = 0; i < c.columns; ++i) {
      for (std::int32_t j = 0; j < c.rows; ++j) {
        const Tile& tile = *game.tile(i, j);
        // North is the next higher row. On the border these lookups ask for an index just outside
        // the grid, such as row 5 or column -1 on Easy, so tile() has to accept those and the link
        // must equal what it returns.
        EXPECT_EQ(tile.neighbours[Tile::kNorth], game.tile(i, j + 1));
        EXPECT_EQ(tile.neighbours[Tile::kEast], game.tile(i + 1, j));
        EXPECT_EQ(tile.neighbours[Tile::kSouth], game.tile(i, j - 1));
        EXPECT_EQ(tile.neighbours[Tile::kWest], game.tile(i - 1, j));
        // A new board starts within 0 to 3. Later taps count on past 3, so this range holds for
        // starting rotations, not for a board in play.
        EXPECT_GE(tile.rotation, 0);
        EXPECT_LE(tile.rotation, 3);
      }
    }
  }
}

TEST(LevelConstruction, BuildingASecondTimeDestroysTheOldTilesFirst) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  const std::vector<Tile*> old = tilesOf(game);
  const std::size_t objects = stage.runtime().objectCount();
  // planOf below is given nothing but the board, so the level is set here to match the tiles about
  // to be built.
  game.level = 2;
  game.GenerateLevel(2);
  // Destruction is merely requested at this point: the old tiles can still be read through their
  // pointers until the next frame removes them.
  for (const Tile* tile : old) EXPECT_TRUE(tile->object().destroyRequested());
  stage.frame();
  // The same count as before the rebuild shows two things at once: the old tiles are really gone,
  // and the second build added no more objects than it replaced.
  EXPECT_EQ(stage.runtime().objectCount(), objects);
  EXPECT_EQ(game.tile(0, 0)->type, planOf(game).tile(0, 0).type);
}

TEST(LevelConstruction, GenerateLevelTakesTheSharedGeneratorLikeThePlanAndTheMazeForwardsToIt) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Hard);
  game.GenerateLevel(42);
  // The next number drawn stands for the generator's state. If the board's build drew more or
  // fewer numbers than the plan's, or in another state, the two values would differ.
  const std::uint32_t afterBoard = stage.runtime().seededRandom().next();
  SeededRandom own;
  (void)LevelPlan::build(7, 42, own);
  EXPECT_EQ(afterBoard, own.next());

  // Both generators start again from the same seed, so the two mazes can be compared cell by cell,
  // whatever the earlier draws left behind.
  stage.runtime().seededRandom().seed(9);
  own.seed(9);
  const std::optional<Maze> maze = game.generateLevel(7, 9);
  const std::optional<Maze> expected = generateMaze(7, 9, own);
  ASSERT_TRUE(maze && expected);
  for (std::int32_t x = 0; x < 7; ++x) {
    for (std::int32_t y = 0; y < 9; ++y) EXPECT_EQ(maze->cell(x, y).passages(), expected->cell(x, y).passages());
  }
}

// --- Flow and solve detection

// Finds, over the first levels of a size, a level and what to do to its solved board for a case.
struct Found {
  // The finders leave this at 0; search fills in the level it was trying when the finder
  // succeeded.
  std::int32_t level = 0;
  TileIndex tile;
  // An absolute rotation that replaces the tile's own, not a number of turns to add to it.
  std::int32_t rotation = 0;
};
using Finder = std::function<std::optional<Found>(const LevelPlan&)>;

// Levels are tried in ascending order and the first match wins, so a case runs on the same level
// each time. When no level up to 400 fits, the result is empty and the caller has to check it
// before use.
std::optional<Found> search(std::int32_t mazeSize, const Finder& finder) {
  for (std::int32_t level = 1; level <= 400; ++level) {
    if (auto found = finder(*LevelPlan::build(mazeSize, level))) {
      found->level = level;
      return found;
    }
  }
  return std::nullopt;
}

// Builds the found level on a started board, turned to its solution, with one tile turned as found.
// Right after a frame every tile is dry, so a direct call of UpdateTiles computes from scratch.
Game& boardOf(BoardStage& stage, GameDifficulty difficulty, const Found& found) {
  Game& game = stage.startBoard(difficulty);
  game.level = found.level;
  game.GenerateLevel(found.level);
  game.Resize();
  stage.manager().disabled = true;  // the frames below only flush and draw
  // Flushes the tiles that the second build replaced, so that they are gone before the flow is
  // computed.
  stage.frame();
  // The whole board is turned first and the single tile after it; the other way round, the
  // solution would overwrite the rotation that makes the case.
  turnToSolution(game);
  game.tile(found.tile.column, found.tile.row)->rotation = found.rotation;
  // Sets a known starting state, so that a Solved seen afterwards comes from the test's own call
  // of UpdateTiles.
  stage.manager().gameState = GameState::Unsolved;
  return game;
}

// Gathers the tint of each segment, since the flow has to colour the whole column and not just its
// first piece.
std::vector<Color> bottomPipeTints(const Game& game) {
  std::vector<Color> tints;
  for (const SceneObject* segment : game.bottomMainPipes) tints.push_back(segment->get<SpriteNode>()->tint);
  return tints;
}

// Each finder uses the puzzle model to pick a level and one tile to turn; the board is then built
// that way and its own flow is held against the four flags. Together the cases show that solved
// needs both a wet bottom pipe and water in every tile, and that neither is enough alone.
TEST(Flow, EdgeCasesOfTheSolvedTest) {
  struct Case {
    const char* name;
    Finder finder;
    bool anyWet;  // at least one tile holds water
    bool allWet;  // every tile holds water
    bool bottomPipeWet;
    bool solved;
  };
  const Case cases[] = {
      {"entry closed to the north",
       [](const LevelPlan& plan) -> std::optional<Found> {
         const TilePlan& entry = plan.tile(plan.entry().column, plan.entry().row);
         const auto closed = rotationClosing(entry.type, Direction::North);
         // Some piece types may have no rotation that closes this side; the search then moves on
         // to the next level.
         if (!closed) return std::nullopt;
         return Found{0, plan.entry(), *closed};
       },
       false, false, false, false},
      {"every tile wet but the exit closed to the south",
       [](const LevelPlan& plan) -> std::optional<Found> {
         const TilePlan& exit = plan.tile(plan.exit().column, plan.exit().row);
         for (std::int32_t rotation = 0; rotation < 4; ++rotation) {
           Grid<TileOrientation> board = plan.solvedBoard();
           board.at(plan.exit().column, plan.exit().row).rotation = rotation;
           const FlowResult flow = computeFlow(board);
           // Turning the exit can also cut off tiles that got their water through it. Such
           // rotations are passed over, so that the closed south side is the one thing that keeps
           // the board unsolved.
           const bool allWet = std::all_of(flow.water.cells().begin(), flow.water.cells().end(), [](Water w) { return w == Water::Wet; });
           if (!isOpenSouth(exit.type, rotation) && allWet) return Found{0, plan.exit(), rotation};
         }
         return std::nullopt;
       },
       true, true, false, false},
      {"the bottom pipe wet but a tile elsewhere dry",
       [](const LevelPlan& plan) -> std::optional<Found> {
         for (std::int32_t i = 0; i < plan.columns(); ++i) {
           // Starts at row 1, so the exit's row keeps its solution and the water can still leave
           // through it if it gets there.
           for (std::int32_t j = 1; j < plan.rows(); ++j) {
             for (std::int32_t rotation = 0; rotation < 4; ++rotation) {
               Grid<TileOrientation> board = plan.solvedBoard();
               board.at(i, j).rotation = rotation;
               const FlowResult flow = computeFlow(board);
               // The dry tile need not be the turned one: a turned piece may stay wet itself and
               // cut off a branch behind it.
               if (flow.bottomPipeWet && !flow.solved) return Found{0, {i, j}, rotation};
             }
           }
         }
         return std::nullopt;
       },
       true, false, true, false},
      {"water leaking to the border",
       [](const LevelPlan& plan) -> std::optional<Found> {
         // A solved board whose piece in column 0 is open to the west, towards the border.
         for (std::int32_t j = 0; j < plan.rows(); ++j) {
           // The rotation handed back is the solution's own, so the board stays solved. The case
           // shows that an opening onto the border does not count against it.
           if (isOpenWest(plan.tile(0, j).type, plan.tile(0, j).solutionRotation))
             return Found{0, {0, j}, plan.tile(0, j).solutionRotation};
         }
         return std::nullopt;
       },
       true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 5 is the maze size of Medium, the difficulty started below. The two must agree, or the level
    // and tile found would belong to a board of another shape.
    const std::optional<Found> found = search(5, c.finder);
    ASSERT_TRUE(found);
    BoardStage stage;
    Game& game = boardOf(stage, GameDifficulty::Medium, *found);
    // Passing true allows the win sound, which the last check counts: one for the solved case,
    // none for the others.
    game.UpdateTiles(true);
    const std::vector<Tile*> tiles = tilesOf(game);
    EXPECT_EQ(std::any_of(tiles.begin(), tiles.end(), [](const Tile* t) { return !t->empty; }), c.anyWet);
    EXPECT_EQ(std::all_of(tiles.begin(), tiles.end(), [](const Tile* t) { return !t->empty; }), c.allWet);
    for (const Color tint : bottomPipeTints(game)) EXPECT_EQ(tint, c.bottomPipeWet ? kWater : kWhite);
    EXPECT_EQ(stage.manager().gameState, c.solved ? GameState::Solved : GameState::Unsolved);
    EXPECT_EQ(game.entryTile()->animating, c.solved);
    EXPECT_EQ(stage.winSounds(), c.solved ? 1U : 0U);
  }
}

TEST(Flow, ABoardSolvedAtTheStartBecomesSolvedWithoutTheWinSound) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  stage.manager().disabled = true;
  turnToSolution(game);
  ASSERT_EQ(stage.manager().gameState, GameState::Unsolved);
  // The start logic's own run of the flow, which allows no sound.
  game.UpdateTiles(false);
  // The false argument silences the sound and nothing else: the state still changes and the entry
  // tile still starts to animate.
  EXPECT_EQ(stage.manager().gameState, GameState::Solved);
  EXPECT_TRUE(game.entryTile()->animating);
  EXPECT_EQ(stage.winSounds(), 0U);
}

TEST(Flow, SolvingDuringPlayPlaysTheWinSoundOnceAndTheFlowGoesOnStoringSnapshots) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  turnToSolution(game);
  // More frames than the solve needs, so the flow runs again on a board that is already solved; a
  // sound tied to the solved condition instead of the change to it would count more than once.
  stage.frames(10);
  EXPECT_EQ(stage.manager().gameState, GameState::Solved);
  EXPECT_EQ(stage.winSounds(), 1U);
  // Holding this copy is what makes the next frame store a new object: a record that the slot
  // alone holds would be written over in place, and the pointers would be equal.
  const auto before = stage.manager().easyGameData;
  stage.frame();
  EXPECT_NE(stage.manager().easyGameData, before) << "a fresh record every frame";
  EXPECT_EQ(*stage.manager().easyGameData, *before);
}

TEST(Flow, TheSnapshotGoesToTheSlotOfTheCurrentDifficultyFirstOnEveryRun) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Medium);
  stage.manager().disabled = true;
  // The start logic has already left a record here. Emptying the slot makes sure that the one
  // found below was stored by this call.
  stage.manager().mediumGameData.reset();
  game.UpdateTiles(false);
  ASSERT_NE(stage.manager().mediumGameData, nullptr);
  EXPECT_EQ(stage.manager().easyGameData, nullptr);
  EXPECT_EQ(stage.manager().hardGameData, nullptr);
  // With no difficulty chosen there is no slot: nothing is stored anywhere.
  stage.manager().gameDifficulty = GameDifficulty::NotSet;
  stage.manager().mediumGameData.reset();
  game.UpdateTiles(false);
  EXPECT_EQ(stage.manager().mediumGameData, nullptr);
}

// --- Snapshots

TEST(Snapshot, ANewBoardsRecordHoldsItsLevelStartingRotationsMovesAndTime) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  stage.manager().disabled = true;
  const std::shared_ptr<const GameData> data = game.GetGameData();
  EXPECT_EQ(data->level, 1);
  ASSERT_TRUE(data->rotations);
  EXPECT_EQ(data->rotations->columns(), 3);
  EXPECT_EQ(data->rotations->rows(), 5);
  const LevelPlan plan = planOf(game);
  for (std::int32_t i = 0; i < 3; ++i) {
    for (std::int32_t j = 0; j < 5; ++j) EXPECT_EQ(data->rotations->at(i, j), plan.tile(i, j).rotation);
  }
  // The move counter lives in the game manager and the time on the board; the record brings the
  // two together.
  EXPECT_EQ(data->moves, stage.manager().moves);
  EXPECT_FLOAT_EQ(data->time, game.timeTaken);
}

// The slot's record of every frame: written over in place while nothing but the slot holds it, so that a
// frame allocates none; a record someone kept (a save, a comparison) stays as it was, and the slot gets
// a new one. Either way the slot holds the board as it is now (apart from the time, which the frame
// adds after its snapshot).
bool holdsTheBoard(const GameData& record, const Game& game) {
  // Takes a fresh record straight from the board as the measure, independent of what the slot
  // holds.
  const std::shared_ptr<const GameData> now = game.GetGameData();
  return record.level == now->level && record.rotations == now->rotations && record.moves == now->moves;
}

TEST(Snapshot, AFramesRecordNobodyElseHoldsIsWrittenOverAndAKeptOneStaysAsItWas) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  stage.frame();
  // A raw pointer on purpose: a shared_ptr copy would count as another holder, and the next frame
  // would then have to store a new record.
  const GameData* inPlace = stage.manager().easyGameData.get();
  stage.runner().tapObject(*game.tiles.at(0, 0));
  stage.frames(2);
  EXPECT_EQ(stage.manager().easyGameData.get(), inPlace) << "the same record, written over";
  EXPECT_TRUE(holdsTheBoard(*stage.manager().easyGameData, game));
  EXPECT_EQ(stage.manager().easyGameData->moves, 1);

  const std::shared_ptr<const GameData> kept = stage.manager().easyGameData;
  // A copy by value, because kept points at the very object that must not change; comparing it
  // with itself would prove nothing.
  const GameData keptAsItWas = *kept;
  stage.runner().tapObject(*game.tiles.at(0, 0));
  stage.frame();
  EXPECT_NE(stage.manager().easyGameData, kept) << "a new record beside the kept one";
  EXPECT_EQ(*kept, keptAsItWas);
  EXPECT_TRUE(holdsTheBoard(*stage.manager().easyGameData, game));
  EXPECT_EQ(stage.manager().easyGameData->moves, 2);

  // A record put in the slot by someone else (a reset of progress) is never written over.
  const auto empty = std::make_shared<const GameData>();
  // The test keeps its own hold on the record, so it can still be read after the slot has moved on
  // to another.
  stage.manager().easyGameData = empty;
  stage.frame();
  EXPECT_EQ(*empty, GameData{});
  EXPECT_TRUE(holdsTheBoard(*stage.manager().easyGameData, game));
}

TEST(Snapshot, ThreeTapsOnATileThatStartedAtTwoRecordFiveNotOne) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Hard);
  Tile* startedAtTwo = nullptr;
  for (Tile* tile : tilesOf(game)) {
    // Any tile that starts at 2 will do; the loop simply ends up with the last one.
    if (tile->rotation == 2) startedAtTwo = tile;
  }
  ASSERT_NE(startedAtTwo, nullptr);
  // Moves are compared as a difference, so the test does not depend on where the counter stood
  // after the start.
  const std::int32_t moves = stage.manager().moves;
  for (int tap = 0; tap < 3; ++tap) startedAtTwo->tappedHandler({});
  const auto data = game.GetGameData();
  for (std::int32_t i = 0; i < 7; ++i) {
    for (std::int32_t j = 0; j < 9; ++j) {
      // tilesOf gives a flat list, so the tile's place in the record's grid is found again by
      // comparing pointers.
      if (game.tile(i, j) == startedAtTwo) {
        // 2 + 3 = 5. Reduced to a quarter turn it would be 1, which shows the same picture but
        // loses the count of taps.
        EXPECT_EQ(data->rotations->at(i, j), 5);
      }
    }
  }
  EXPECT_EQ(data->moves, moves + 3);
}

TEST(Snapshot, RestoringARecordAndTakingANewOneGivesTheSameRecordAndSetsTheMoveCounter) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Medium);
  stage.manager().disabled = true;
  GameData record;
  record.level = 77;
  record.moves = 23;
  record.time = 41.5F;
  const LevelPlan plan = *LevelPlan::build(5, 77);
  record.rotations.emplace(5, 7);
  for (std::int32_t i = 0; i < 5; ++i) {
    // Adds an amount that depends on the place, 4 * 2 + 3 = 11 for tile [2, 3] but 4 * 3 + 2 = 14
    // for [3, 2], so that swapped indices or a reduction to 0 to 3 on the way would show.
    for (std::int32_t j = 0; j < 7; ++j) record.rotations->at(i, j) = plan.tile(i, j).rotation + 4 * i + j;
  }
  game.LoadFromGameData(record);
  EXPECT_EQ(stage.manager().moves, 23);
  EXPECT_EQ(game.level, 77);
  EXPECT_EQ(*game.GetGameData(), record);
  for (std::int32_t i = 0; i < 5; ++i) {
    // The test's record names a level but no piece types, so the shapes must come from the plan of
    // level 77 and not from the board that stood there before.
    for (std::int32_t j = 0; j < 7; ++j) EXPECT_EQ(game.tile(i, j)->type, plan.tile(i, j).type);
  }
}

// A record that only a damaged or foreign save file can hold is not applied: the level is built fresh.
TEST(Snapshot, ARecordThatDoesNotFitTheBoardIsBuiltFreshWithAWarningAndNothingOutOfBounds) {
  struct Case {
    const char* name;
    std::int32_t level;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t badValue;  // put into one entry, or 0
    // A valid level number survives a grid that does not fit; a level below 1 falls back to level
    // 1.
    std::int32_t builtLevel;
    const char* warning;
  };
  // Easy needs a grid of 3 by 5 with no negative rotation and a level of at least 1. Each case
  // breaks one of these and leaves the other two in order, except for the grids of a wrong size,
  // which hold valid rotations.
  const Case cases[] = {
      {"a grid of another difficulty", 4, 5, 7, 0, 4, "Saved board does not fit level 4, building it fresh"},
      {"a grid one row short", 4, 3, 4, 0, 4, "Saved board does not fit level 4, building it fresh"},
      {"an empty grid", 9, 0, 0, 0, 9, "Saved board does not fit level 9, building it fresh"},
      {"a negative rotation", 6, 3, 5, -1, 6, "Saved board does not fit level 6, building it fresh"},
      {"the lowest rotation there is", 6, 3, 5, INT32_MIN, 6, "Saved board does not fit level 6, building it fresh"},
      {"level 0 with a grid", 0, 3, 5, 0, 1, "Saved board has no valid level (0), building level 1 fresh"},
      {"a negative level", -12, 3, 5, 0, 1, "Saved board has no valid level (-12), building level 1 fresh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardStage stage;
    // Three different numbers tell the sources apart: 99 is the counter's old value, 17 the
    // record's, and the 0 expected below shows that a fresh build takes neither.
    stage.manager().moves = 99;
    GameData record;
    record.level = c.level;
    record.moves = 17;
    record.time = 12.0F;
    record.rotations.emplace(c.columns, c.rows, 1);
    // The cases with a bad value use the full 3 by 5 grid, so [2, 3] exists there; the smaller
    // grids leave badValue at 0 and skip this.
    if (c.badValue != 0) record.rotations->at(2, 3) = c.badValue;
    stage.manager().easyGameData = std::make_shared<const GameData>(record);
    // The start logic restores the saved board of the difficulty.
    Game& game = stage.startBoard(GameDifficulty::Easy);
    EXPECT_TRUE(stage.runtime().log().contains(c.warning));
    EXPECT_EQ(game.level, c.builtLevel);
    const LevelPlan plan = *LevelPlan::build(3, c.builtLevel);
    for (std::int32_t i = 0; i < 3; ++i) {
      // The record was filled with 1, so agreement with the plan's own rotations shows that none
      // of the rejected grid was applied.
      for (std::int32_t j = 0; j < 5; ++j) EXPECT_EQ(game.tile(i, j)->rotation, plan.tile(i, j).rotation);
    }
    EXPECT_EQ(stage.manager().moves, 0);
    // An upper bound, not zero, since the timer may already have run a little after the start; the
    // record's 12 seconds would be far above it.
    EXPECT_LT(game.timeTaken, 0.1F);
    // The damaged record is replaced by the board's own.
    EXPECT_EQ(stage.manager().easyGameData->level, c.builtLevel);
    EXPECT_EQ(stage.manager().easyGameData->rotations->columns(), 3);
  }
}

}  // namespace
}  // namespace tessarine
