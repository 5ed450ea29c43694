// Records and the daily board, played through the real menu and game scenes on the headless backend:
// what lands in the records file at a solve and when it is damaged, the Records page with its own
// clear, and the daily board of an injected day with its progress, its streak and its share.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/FileSystem.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/DailyBoard.h"
#include "puzzle/FewestTurnSolver.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Par.h"
#include "puzzle/TileType.h"
#include "screens/ClockText.h"
#include "screens/GameUserInterface.h"
#include "state/DailyProgressFile.h"
#include "state/DayClock.h"
#include "state/GameManager.h"
#include "state/RecordsFile.h"
#include "support/GameScreenStage.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// Day numbers count from 1970-01-01 as day 0: 2026-01-01 is 20454, and 25 December comes 358 days
// later, which gives 20812.
constexpr std::int32_t kChristmas = 20812;  // 2026-12-25
// The seed is written out as a literal, so a change in how a date becomes a seed fails these tests
// even if the game stays consistent with itself.
constexpr std::int32_t kChristmasSeed = 77985442;
// A middle dot between spaces, in UTF-8.
const std::string kDot = " \xC2\xB7 ";

// Plays the game through taps and keys on a folder of its own, under a clock the test sets. What
// the game wrote is read back through separate file objects, so the checks see the disk and not
// the running game's memory. The folder stays the same across restarts, which is how a test shows
// that something was saved. The board helpers need the Game scene to be open, since they look the
// objects up by name.
class RecordsAndDaily : public ::testing::Test {
 protected:
  // The day is set before a test can start the game, so the first scene already sees it.
  RecordsAndDaily() { setToday(kChristmas); }
  ~RecordsAndDaily() override {
    // The game goes first, while its clock still answers. The source captures this fixture, so it
    // has to be taken out before the fixture is gone.
    runner.reset();
    DayClock::setSource(nullptr);
  }

  // The player's clock stands in the middle of the day.
  void setToday(std::int32_t day) {
    // The source reads the member at each call, so a later setToday also moves the day under a
    // running game. Christmas reads as 20812.5, half a day from midnight on either side.
    today = day;
    DayClock::setSource([this] { return today + 0.5; });
  }
  void start() { runner = testsupport::startOnTheMenu(dir); }
  void restart() {
    // The old game must end before the new one opens the same folder. Assigning in start() alone
    // would build the new runner first and destroy the old one afterwards.
    runner.reset();
    start();
  }
  Runtime& runtime() { return runner->runtime(); }
  // The tap is handled in the frame that follows it. A failed ASSERT leaves this helper but not
  // the calling test, so later failures in the same test may just follow from this one.
  void press(const std::string& name) {
    ASSERT_TRUE(runner->tapUi(name)) << name << " is not on the screen";
    runner->frame();
  }
  void enter(const std::string& button) {
    press(button);
    // The press has already run one frame; the change of scene gets two more before the scene's
    // name is checked.
    runner->frames(2);
    ASSERT_EQ(runtime().sceneName(), "Game");
  }
  void backToMenu() {
    runner->back();
    runner->frames(2);
    ASSERT_EQ(runtime().sceneName(), "MainMenu");
  }
  Game& board() { return *runtime().find("Board")->get<Game>(); }
  GameUserInterface& display() { return *runtime().find("Game User Interface")->get<GameUserInterface>(); }
  // Runs a frame after the tap, so several taps on one tile arrive as separate turns.
  void tapTile(std::int32_t column, std::int32_t row) {
    runner->tapObject(*board().tiles.at(column, row));
    runner->frame();
  }
  // Solves the board by its level's own solution; the moves counted (a tap after the solve counts none).
  std::int32_t solve() {
    // The plan is rebuilt from size and level alone and knows nothing of turns already made. Its
    // taps therefore fit a board still at its start; on a half-played one they would turn the
    // pieces past the solution.
    const LevelPlan plan = *LevelPlan::build(board().mazeSize, board().level);
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) {
        for (std::int32_t k = 0; k < plan.tile(i, j).solutionTaps; ++k) tapTile(i, j);
      }
    }
    runner->frame();
    EXPECT_EQ(GameManager::Instance->gameState, GameState::Solved);
    // This is the manager's whole count for the board, including moves made before this call.
    return GameManager::Instance->moves;
  }
  // Solves the board, from its start, in exactly par moves more: each piece to its orientation at par,
  // three taps as one turn the other way.
  std::int32_t solveAtPar() {
    // Moves made earlier stay in the count, so par is checked against the difference. After a turn
    // and its way back this starts at 2, and the method returns par plus 2.
    const std::int32_t movesBefore = GameManager::Instance->moves;
    const LevelPlan plan = *LevelPlan::build(board().mazeSize, board().level);
    const FewestTurnSolution atPar = *parSolutionOf(plan);
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) {
        // The distance is measured from the plan's starting rotation, not from the tile on screen,
        // so every piece must stand where the level put it. A difference of 0 leaves the piece
        // alone, 1 and 2 are that many taps, and 3 becomes a single right click that costs one
        // move instead of three.
        const std::int32_t taps = atPar.rotations.at(i, j) - plan.tile(i, j).rotation;
        if (taps == 3) {
          runner->rightClickObject(*board().tiles.at(i, j));
          runner->frame();
        } else {
          for (std::int32_t k = 0; k < taps; ++k) tapTile(i, j);
        }
      }
    }
    runner->frame();
    EXPECT_EQ(GameManager::Instance->gameState, GameState::Solved);
    EXPECT_EQ(GameManager::Instance->moves - movesBefore, atPar.turns);
    return GameManager::Instance->moves;
  }
  std::int32_t parOfBoard() { return parOf(*LevelPlan::build(board().mazeSize, board().level)); }
  std::string dataFile(const std::string& name) const { return files::join(dir.path(), "data/" + name); }
  // Loads the file afresh at each call. The log of its own keeps messages from this reading out of
  // the game's log, which some tests search.
  PlayRecords records() const {
    Log quiet;
    return RecordsFile(files::join(dir.path(), "data"), quiet).load();
  }
  // An object that is missing or has no label gives a text such as "<RecordsHard0 not shown>", so
  // the comparison fails with a readable message instead of a null dereference.
  std::string text(const std::string& object) {
    SceneObject* found = runtime().find(object);
    return found && found->get<UiText>() ? found->get<UiText>()->text : "<" + object + " not shown>";
  }
  std::string headerText(SceneObject* object) { return object->get<UiText>()->text; }
  // Returned by value, so a test can keep the rotations after the board's scene or the whole game
  // is gone.
  Grid<std::int32_t> rotationsOnBoard() { return *board().GetGameData()->rotations; }

  // Declared before the runner, so the folder is destroyed after it.
  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
  std::int32_t today = 0;
};

// ---------------------------------------------------------------------------------------------------
// Records

TEST_F(RecordsAndDaily, ASolvedLevelIsRecordedAtOnceAndOnlyOnce) {
  start();
  enter("EasyButton");
  // Entering a level writes no records; the file first appears with a solve.
  EXPECT_FALSE(files::exists(dataFile("records.json")));
  const std::int32_t moves = solve();
  const std::int32_t par = parOfBoard();
  const float seconds = board().timeTaken;
  // Read while the solved board is still open, which shows that the record does not wait for the
  // player to leave the screen.
  PlayRecords onDisk = records();
  EXPECT_EQ(onDisk.easy.solved, 1);
  EXPECT_EQ(onDisk.easy.fewestMoves, moves);
  ASSERT_TRUE(onDisk.easy.bestTime.has_value());
  EXPECT_FLOAT_EQ(*onDisk.easy.bestTime, seconds);
  // The level's own solution may take more moves than par, so the expected count depends on how
  // this solve went.
  EXPECT_EQ(onDisk.easy.solvedAtPar, moves == par ? 1 : 0);
  EXPECT_EQ(onDisk.medium, LevelRecord{});
  EXPECT_EQ(onDisk.daily, DailyRecord{});

  // The solved board restored is not solved again, nor after a restart.
  backToMenu();
  enter("EasyButton");
  restart();
  enter("EasyButton");
  EXPECT_EQ(records().easy.solved, 1);

  // The restored board still offers its next level. The six seconds let the transition finish
  // before the new board is touched, and this time the count has to rise.
  press("Next Button");
  runner->runFor(6.0F);
  ASSERT_EQ(board().level, 2);
  solve();
  EXPECT_EQ(records().easy.solved, 2);
}

TEST_F(RecordsAndDaily, LevelsSolvedAtParMakeARunThatALevelAboveParEnds) {
  start();
  enter("EasyButton");
  solveAtPar();
  press("Next Button");
  runner->runFor(6.0F);
  solveAtPar();
  EXPECT_EQ(records().easy.solvedAtPar, 2);
  EXPECT_EQ(records().easy.parRun, 2);
  press("Next Button");
  runner->runFor(6.0F);
  // A turn and its way back on a piece that is not a cross: two moves above par.
  const LevelPlan plan = *LevelPlan::build(3, board().level);
  // Looks along the first row for one piece to turn and stops after it, so exactly two moves are
  // added. The right click brings the piece back to its starting rotation, which solveAtPar relies
  // on.
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    if (plan.tile(i, 0).type == TileType::Cross) continue;
    tapTile(i, 0);
    runner->rightClickObject(*board().tiles.at(i, 0));
    runner->frame();
    break;
  }
  // The solve itself takes par moves, but the board's total is now par plus 2. The run of 2 falls
  // to 0, while the longest run and the count at par both stay at 2.
  solveAtPar();
  const LevelRecord easy = records().easy;
  EXPECT_EQ(easy.solved, 3);
  EXPECT_EQ(easy.solvedAtPar, 2);
  EXPECT_EQ(easy.parRun, 0);
  EXPECT_EQ(easy.longestParRun, 2);
}

TEST_F(RecordsAndDaily, ADamagedRecordsFileIsKeptAsideAndTheRecordsStartAfresh) {
  // No game has run yet, so the test makes the data folder itself.
  ASSERT_TRUE(files::createDirectories(files::join(dir.path(), "data")));
  // The text breaks off before its closing braces and also has a word where a number belongs.
  ASSERT_TRUE(files::writeAtomically(dataFile("records.json"), std::string_view("{\"easy\": {\"solved\": \"lots\"")));
  start();
  enter("MediumButton");
  solve();
  // The damaged text survives unchanged under the new name, while the solve just played lands in a
  // fresh records.json.
  EXPECT_EQ(files::readText(dataFile("records.json.unreadable")), "{\"easy\": {\"solved\": \"lots\"");
  EXPECT_TRUE(runner->log().contains("'records.json' cannot be used"));
  EXPECT_EQ(records().medium.solved, 1);
  EXPECT_EQ(records().easy.solved, 0);
}

TEST_F(RecordsAndDaily, TheRecordsPageShowsTheRecordsAndClearsThemOnlyWhenConfirmed) {
  start();
  enter("HardButton");
  const std::int32_t moves = solve();
  backToMenu();

  press("RecordsButton");
  EXPECT_FALSE(runtime().find("MenuPanel")) << "the page shows in place of the menu";
  // The count at par comes from the file, since solve() does not promise to meet par.
  EXPECT_EQ(text("RecordsHard0"), "1 solved" + kDot + std::to_string(records().hard.solvedAtPar) + " at par");
  EXPECT_EQ(text("RecordsHard1"), "Best time " + clockText(*records().hard.bestTime) + kDot + "fewest moves " + std::to_string(moves));
  EXPECT_EQ(text("RecordsEasy0"), "0 solved" + kDot + "0 at par");

  press("ClearRecordsButton");
  ASSERT_TRUE(runtime().find("ClearRecordsWindow"));
  runner->back();
  runner->frame();
  EXPECT_FALSE(runtime().find("ClearRecordsWindow")) << "the back key closes the question first";
  EXPECT_TRUE(runtime().find("RecordsPage"));
  press("ClearRecordsButton");
  // Cancelling must leave the file as it was, so the check reads the disk and not the page.
  press("CancelClearRecordsButton");
  EXPECT_EQ(records().hard.solved, 1);

  press("ClearRecordsButton");
  press("ConfirmClearRecordsButton");
  EXPECT_EQ(records(), PlayRecords{});
  EXPECT_EQ(text("RecordsHard0"), "0 solved" + kDot + "0 at par");
  // Solving the first Hard board brought this level to 1. Clearing the records must touch neither
  // it nor the saved board in hard.dat.
  EXPECT_EQ(GameManager::Instance->GetHardLevel(), 1) << "the progress stays";
  EXPECT_TRUE(files::exists(dataFile("hard.dat")));

  runner->back();
  runner->frame();
  EXPECT_FALSE(runtime().find("RecordsPage"));
  EXPECT_TRUE(runtime().find("MainMenuButtons"));
  EXPECT_FALSE(runtime().find("ConfirmQuitWindow")) << "the same back key opens nothing else";
}

// The page and its buttons are reached by the keyboard focus alone: Tab to a button, Return presses it.
TEST_F(RecordsAndDaily, TheRecordsPageIsReachedAndClearedByTheKeyboard) {
  start();
  auto key = [this](Key pressed) {
    runner->key(pressed);
    runner->frame();
  };
  auto tabTo = [&](const std::string& name) {
    // Presses Tab until the named button has the focus, and not at all if it has it already. The
    // limit of 30 ends the search for a button that cannot be reached, and the checks below then
    // fail. The null test comes first because there may be no focused button yet.
    for (int i = 0; i < 30 && (!runtime().focusedButton() || runtime().focusedButton()->object().name() != name); ++i) key(Key::Tab);
    ASSERT_NE(runtime().focusedButton(), nullptr);
    ASSERT_EQ(runtime().focusedButton()->object().name(), name);
  };
  tabTo("RecordsButton");
  key(Key::Return);
  ASSERT_TRUE(runtime().find("RecordsPage"));
  tabTo("ClearRecordsButton");
  key(Key::Return);
  ASSERT_TRUE(runtime().find("ClearRecordsWindow"));
  tabTo("ConfirmClearRecordsButton");
  key(Key::Return);
  EXPECT_FALSE(runtime().find("ClearRecordsWindow"));
  tabTo("RecordsBackButton");
  key(Key::Return);
  EXPECT_TRUE(runtime().find("MainMenuButtons"));
  tabTo("DailyButton");
  key(Key::Return);
  // As in enter(), the change of scene needs two frames beyond the one that handled the key.
  runner->frames(2);
  EXPECT_EQ(runtime().sceneName(), "Game");
}

TEST_F(RecordsAndDaily, TheResetOfProgressLeavesTheRecords) {
  start();
  enter("EasyButton");
  solve();
  backToMenu();
  press("MoreButton");
  press("AboutButton");
  press("ResetProgressButton");
  press("ConfirmResetButton");
  // The counterpart of clearing the records: here the progress falls back to 0 and the record of
  // the solve stays.
  EXPECT_EQ(GameManager::Instance->GetEasyLevel(), 0);
  EXPECT_EQ(records().easy.solved, 1);
}

// ---------------------------------------------------------------------------------------------------
// The daily board

TEST_F(RecordsAndDaily, TheDailyButtonOpensTheMediumBoardOfTheDaysSeed) {
  start();
  enter("DailyButton");
  EXPECT_EQ(board().mazeSize, 5);
  EXPECT_EQ(board().level, kChristmasSeed);
  // The board must be the one the level generator gives for this size and seed, compared tile by
  // tile before a move is made.
  const LevelPlan plan = *LevelPlan::build(5, kChristmasSeed);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) EXPECT_EQ(board().tile(i, j)->rotation, plan.tile(i, j).rotation);
  }
  EXPECT_EQ(headerText(display().titeText), "Daily");
  EXPECT_EQ(headerText(display().topMessageLineText), "2026-12-25");
  EXPECT_EQ(GameManager::Instance->mediumGameData, nullptr) << "the Medium progress is not the daily board's";
  backToMenu();
  EXPECT_FALSE(files::exists(dataFile("medium.dat")));
  // Opening the board and leaving it without a move already counts as a day played.
  EXPECT_EQ(records().daily.daysPlayed, 1);
  EXPECT_EQ(records().daily.daysSolved, 0);
}

TEST_F(RecordsAndDaily, AHalfPlayedDailyBoardSurvivesLeavingACrashAndARestart) {
  start();
  enter("DailyButton");
  tapTile(0, 0);
  // Two taps here and one on the first tile make the 3 moves expected below. Row 6 exists although
  // the size is 5, so the size is not the number of rows.
  tapTile(4, 6);
  tapTile(4, 6);
  const Grid<std::int32_t> turned = rotationsOnBoard();
  backToMenu();

  // On disk as soon as the screen is left: a game that dies now keeps it.
  Log quiet;
  // A second reader opens the file while the game is still running, so the progress must have been
  // written on leaving the board and not at shutdown.
  const std::optional<DailyProgress> onDisk = DailyProgressFile(files::join(dir.path(), "data"), quiet).load();
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->day, kChristmas);
  EXPECT_EQ(onDisk->record.rotations, turned);
  EXPECT_EQ(onDisk->record.moves, 3);

  // A Medium game in between keeps its own board.
  enter("MediumButton");
  EXPECT_EQ(board().level, 1);
  backToMenu();

  // With the old game gone, the rotations and the moves can come back from the disk alone.
  restart();
  enter("DailyButton");
  EXPECT_EQ(board().level, kChristmasSeed);
  EXPECT_EQ(rotationsOnBoard(), turned);
  EXPECT_EQ(GameManager::Instance->moves, 3);
  EXPECT_EQ(records().daily.daysPlayed, 1) << "the same day is played once";
}

TEST_F(RecordsAndDaily, TheDailyBoardKeepsItsLocksApartFromTheMediumBoards) {
  start();
  enter("MediumButton");
  ASSERT_TRUE(board().ToggleLock({2, 2}));
  backToMenu();
  enter("DailyButton");
  EXPECT_EQ(board().LockedCount(), 0) << "the Medium board's lock is not the daily board's";
  // A different cell from the Medium lock, so a lock that leaks in either direction shows up on
  // the other board.
  ASSERT_TRUE(board().ToggleLock({0, 1}));
  backToMenu();
  enter("MediumButton");
  EXPECT_TRUE(board().tile(2, 2)->locked());
  EXPECT_FALSE(board().tile(0, 1)->locked());
  backToMenu();
  restart();
  enter("DailyButton");
  EXPECT_TRUE(board().tile(0, 1)->locked());
  EXPECT_EQ(board().LockedCount(), 1);
}

TEST_F(RecordsAndDaily, TheNextDayBringsItsOwnFreshBoard) {
  start();
  enter("DailyButton");
  // One move makes yesterday's progress differ from a fresh board; without it the check for 0
  // moves would prove little.
  tapTile(1, 1);
  backToMenu();
  // The day changes while the game keeps running, so the new board must not depend on a restart.
  setToday(kChristmas + 1);
  enter("DailyButton");
  EXPECT_EQ(board().level, dailySeed(CalendarDate::fromDayNumber(kChristmas + 1)));
  EXPECT_EQ(GameManager::Instance->moves, 0);
  EXPECT_EQ(headerText(display().topMessageLineText), "2026-12-26");
}

TEST_F(RecordsAndDaily, TheStreakFollowsTheDaysSolvedOneAfterAnother) {
  // The day is set before the restart, so the game starts up on the day it is to play.
  auto solveTheDay = [this](std::int32_t day) {
    setToday(day);
    restart();
    enter("DailyButton");
    solve();
    backToMenu();
  };
  solveTheDay(kChristmas);
  solveTheDay(kChristmas + 1);
  press("RecordsButton");
  EXPECT_EQ(text("RecordsDaily1"), "Streak 2" + kDot + "longest 2");

  // A day missed: the streak is gone on the page before the next board is even played.
  setToday(kChristmas + 3);
  // The 25th and 26th were solved and it is now the 28th, with no board opened since. The page
  // must work out the lost streak from today's date.
  restart();
  press("RecordsButton");
  EXPECT_EQ(text("RecordsDaily1"), "Streak 0" + kDot + "longest 2");

  solveTheDay(kChristmas + 3);
  press("RecordsButton");
  EXPECT_EQ(text("RecordsDaily1"), "Streak 1" + kDot + "longest 2");
  // The missed 27th counts neither as played nor as solved: three days, not four.
  EXPECT_EQ(text("RecordsDaily0"), "3 days played" + kDot + "3 solved" + kDot + std::to_string(records().daily.daysAtPar) + " at par");
}

TEST_F(RecordsAndDaily, ASolvedDailyBoardOffersItsResultAsTextWithoutAPicture) {
  start();
  enter("DailyButton");
  // The reference stays good through the solve because the scene does not change in between.
  UiButton& next = *display().nextButton->get<UiButton>();
  EXPECT_FALSE(next.interactable);
  EXPECT_EQ(display().nextButton->findInChildren<UiText>()->text, "Share");
  const std::int32_t moves = solve();
  const std::int32_t par = parOfBoard();
  const float seconds = GameManager::Instance->GetGameData()->time;
  EXPECT_TRUE(next.interactable);
  EXPECT_FALSE(runtime().find("Banner")) << "no milestone banner for a seed";

  // On a daily board the button that elsewhere leads to the next level shares the result.
  press("Next Button");
  ASSERT_EQ(runner->platform().share.shares.size(), 1U);
  const auto& shared = runner->platform().share.shares.back();
  EXPECT_EQ(shared.text, "Tessarine daily 2026-12-25" + kDot + std::to_string(moves) + " moves (par " + std::to_string(par) + ")" + kDot +
                             clockText(seconds));
  EXPECT_EQ(shared.imagePath, "") << "a picture of the solved board would give the solution away";
  // Time enough for a transition to show itself, if the press had started one.
  runner->runFor(3.0F);
  EXPECT_EQ(GameManager::Instance->transitionState, TransitionState::NotSet) << "no next level follows";
  EXPECT_EQ(board().level, kChristmasSeed);

  // The screen's ordinary share button must keep the picture back as well once the daily board is
  // solved.
  press("Share Button");
  EXPECT_EQ(runner->platform().share.shares.size(), 2U);
  EXPECT_EQ(runner->platform().share.shares.back().imagePath, "");
}

TEST_F(RecordsAndDaily, ADamagedDailyFileIsKeptAsideAndTheDaysBoardStartsAfresh) {
  ASSERT_TRUE(files::createDirectories(files::join(dir.path(), "data")));
  // This text is well-formed JSON with today's date, so it has to be refused for its content: the
  // rotations are null and the level is not the day's seed.
  const std::string damaged = R"({"date": "2026-12-25", "level": 5, "moves": 2, "time": 1, "rotations": null})";
  ASSERT_TRUE(files::writeAtomically(dataFile("daily.json"), std::string_view(damaged)));
  start();
  // Checked before a board is opened, so the file must already have been read and set aside during
  // the start.
  EXPECT_TRUE(runner->log().contains("'daily.json' cannot be used"));
  EXPECT_EQ(files::readText(dataFile("daily.json.unreadable")), damaged);
  enter("DailyButton");
  EXPECT_EQ(board().level, kChristmasSeed);
  // The damaged file claimed 2 moves; none of it may reach the new board.
  EXPECT_EQ(GameManager::Instance->moves, 0);
}

}  // namespace
}  // namespace tessarine
