#include "board/BoardLifecycle.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "board/Game.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/DailyBoard.h"
#include "puzzle/Difficulty.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Par.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "state/GameManager.h"
#include "state/RecordsFile.h"

namespace tessarine {

void BoardLifecycle::buildFresh(std::int32_t levelNumber) {
  game_.locks_.setRestoredFromRecord(false);
  game_.level = levelNumber;
  GameManager::Instance->moves = 0;
  game_.timeTaken = 0.0F;
  game_.GenerateLevel(game_.level);
}

std::int32_t BoardLifecycle::levelAfter(std::int32_t solved) {
  if (solved >= 1 && solved < std::numeric_limits<std::int32_t>::max()) return solved + 1;
  game_.runtime().log().warning("No level follows level " + std::to_string(solved) + ", building level 1");
  return 1;
}

void BoardLifecycle::start() {
  showBannerAdvert();
  GameManager& state = *GameManager::Instance;
  game_.mazeSize = mazeSizeFor(state.gameDifficulty);
  // No difficulty chosen: the board stays inert.
  if (game_.mazeSize == 0) return;

  // The daily board is the level of its day's seed, with locks of its own; nothing follows it.
  if (state.playingDaily) {
    game_.level = dailySeed(CalendarDate::fromDayNumber(state.dailyDay));
    game_.locksName = "daily";
  }
  const std::shared_ptr<const GameData> saved = state.GetGameData();
  const bool followsASolvedBoard = state.transitionState == TransitionState::TransitionIn && !state.playingDaily;
  if (!saved || !saved->rotations) {
    // Nothing played on this difficulty yet, or its progress was reset.
    buildFresh(game_.level);
  } else if (followsASolvedBoard) {
    game_.locks_.setRestoredFromRecord(false);
    game_.level = levelAfter(saved->level);
    game_.GenerateLevel(game_.level);
    state.moves = 0;
    game_.snapshot_.store();
  } else {
    game_.LoadFromGameData(*saved);
  }
  // The locks of the same level come back with its board; any other board starts without locks.
  game_.locks_.restore();

  game_.Resize();
  state.SetGameState(GameState::Unsolved);
  // A board that follows a solved one starts one slide below its place and slides up.
  if (followsASolvedBoard) game_.object().transform().translate({0.0F, -game_.slides_.distance(), 0.0F});
  // A board that is solved already (a restored solved board) becomes Solved here, without the win sound.
  game_.UpdateTiles(false);
}

void BoardLifecycle::end() {
  if (game_.mazeSize == 0) return;
  // When the application quits, the game manager may have gone before the board.
  if (!GameManager::Instance) return;
  game_.snapshot_.store();
  // Written at once, so that leaving the game screen keeps the level even if the game dies later.
  GameManager::Instance->Save();
}

// The services live from the first scene on; a board built without them (in a test) just goes on.
void BoardLifecycle::showBannerAdvert() {
  if (AdManager::Instance) AdManager::Instance->ShowBanner();
}

// A level solved by the player (not a solved board restored) counts in the records file at once.
void BoardLifecycle::recordSolve() {
  const GameManager& state = *GameManager::Instance;
  const std::optional<LevelPlan> plan = LevelPlan::build(game_.mazeSize, game_.level);
  const std::int32_t par = plan ? parOf(*plan) : -1;
  const std::int32_t moves = state.moves;
  const float timeTaken = game_.timeTaken;
  RecordsFile(game_.runtime().folders().persistentData, game_.runtime().log()).update([&](PlayRecords& records) {
    if (state.playingDaily) {
      records.daily.noteSolve(state.dailyDay, par >= 0 && moves == par);
    } else if (LevelRecord* record = records.of(state.gameDifficulty)) {
      record->noteSolve(moves, timeTaken, par);
    }
  });
}

void BoardLifecycle::reportLevelComplete() {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->OnLevelComplete();
}

}  // namespace tessarine
