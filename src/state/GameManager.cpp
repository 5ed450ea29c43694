#include "state/GameManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/DailyBoard.h"
#include "state/DailyProgressFile.h"
#include "state/DayClock.h"
#include "state/PreferenceKeys.h"
#include "state/SaveFileNames.h"
#include "state/SaveFiles.h"
#include "state/SaveMigration.h"
#include "state/Utilities.h"

namespace tessarine {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr std::int32_t kRatingScore = 30;
// No request within the first day after the first start, nor within six days of a refusal.
constexpr float kFirstDay = 1.0F;
constexpr float kPostponement = 6.0F;

std::int32_t levelOr1(const std::shared_ptr<const GameData>& data) { return data ? data->level : 1; }

// The save files of a game's persistent data folder. The game manager uses its own runtime's rather
// than the current one's, so a game that quits while the next one is already starting saves into its
// own folder. A game kept in memory has no folder and no files.
std::optional<SaveFiles> saveFilesOf(Runtime& runtime) {
  const std::string& folder = runtime.folders().persistentData;
  if (folder.empty()) return std::nullopt;
  return SaveFiles(folder, runtime.log());
}

// Whether the board of a difficulty can be played from the record, by the board's own rule: a record
// without a grid starts its level fresh; one with a grid needs a level of at least 1, the board's
// dimensions and no negative rotation. Only a damaged or foreign file holds anything else.
bool fitsTheBoardOf(GameDifficulty difficulty, const GameData& record) { return boardPlaysRecord(record, mazeSizeFor(difficulty)); }

// A check of the records that a difficulty's file may hold before they are taken or replaced.
SaveFiles::RecordCheck fitsTheBoardOfDifficulty(GameDifficulty difficulty) {
  return [difficulty](const GameData& stored) { return fitsTheBoardOf(difficulty, stored); };
}

struct SaveFile {
  GameDifficulty difficulty;
  const char* name;
};
constexpr SaveFile kSaveFiles[] = {{GameDifficulty::Easy, SaveFileNames::Easy},
                                   {GameDifficulty::Medium, SaveFileNames::Medium},
                                   {GameDifficulty::Hard, SaveFileNames::Hard}};

// Temporary files of saves that a crash interrupted, in the data folder and the information pages' copy.
void removeStaleTemporaryFiles(Runtime& runtime) {
  const std::string& folder = runtime.folders().persistentData;
  if (folder.empty()) return;
  for (const std::string& where : {folder, files::join(folder, "html")}) {
    for (const std::string& name : files::removeStaleTemporaryFiles(where)) {
      runtime.log().info("Removed a temporary file left by an interrupted save: '" + name + "'");
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Creation and the application's lifecycle

// The first game manager becomes Instance and keeps its object across scene changes; a later copy (from
// a scene loaded again) removes its own object at once and changes nothing.
void GameManager::onCreate() {
  if (Instance && Instance != this) {
    object().destroy();
    return;
  }
  applyDisplaySettings();
  object().keepAcrossSceneChanges();
  Instance = this;
  gameState = GameState::NotSet;
  gameDifficulty = GameDifficulty::NotSet;
  transitionState = TransitionState::NotSet;
  removeStaleTemporaryFiles(runtime());
  migrateSaveFiles();
}

void GameManager::applyDisplaySettings() {
  runtime().setFullScreen(false);
  runtime().setTargetFrameRate(kTargetFrameRate);
}

void GameManager::migrateSaveFiles() {
  SaveFiles saves(runtime().folders().persistentData, runtime().log());
  SaveMigration(runtime().preferences(), saves, runtime().analytics(), runtime().log(), Utilities::deviceServices()).run();
}

void GameManager::onStart() {
  Load();
  LoadDaily();
  noteFirstRun();
}

// The first start is noted once; later starts never move it.
void GameManager::noteFirstRun() {
  PreferenceStore& preferences = runtime().preferences();
  if (!preferences.hasKey(PreferenceKeys::FirstRun)) preferences.setFloat(PreferenceKeys::FirstRun, DayClock::currentDayNumber());
}

// Progress is written at every pause and at the quit, and also when a level is solved (SetGameState) and
// when a board goes (the game screen closing): a crash can cost no more than the current level's last
// turns. Resuming writes nothing; a game that comes back to the front takes what another game on the
// same folder saved meanwhile, for every difficulty that no board of this one is playing.
void GameManager::onPause(bool paused) {
  if (paused) {
    Save();
  } else {
    takeNewerProgress([this](GameDifficulty difficulty) { return difficulty != gameDifficulty; });
  }
}

void GameManager::onQuit() { Save(); }

void GameManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// State

GameState GameManager::GetGameState() const { return gameState; }
// A newly solved level is written at once, before the player moves on.
void GameManager::SetGameState(GameState state) {
  const bool solvedNow = state == GameState::Solved && gameState != GameState::Solved;
  gameState = state;
  if (solvedNow) Save();
}
GameDifficulty GameManager::GetGameDifficulty() const { return gameDifficulty; }
// A difficulty is chosen before its board is built: its board starts from the furthest progress that
// this game or another on the same folder saved. Choosing one leaves the daily board.
void GameManager::SetGameDifficulty(GameDifficulty difficulty) {
  gameDifficulty = difficulty;
  playingDaily = false;
  takeNewerProgress([difficulty](GameDifficulty each) { return each == difficulty; });
}
TransitionState GameManager::GetTransitionState() const { return transitionState; }
void GameManager::SetTransitionState(TransitionState state) { transitionState = state; }

std::shared_ptr<const GameData> GameManager::GetGameData() const {
  const auto* slot = currentSlot();
  return slot ? *slot : nullptr;
}

void GameManager::SetGameData(std::shared_ptr<const GameData> data) {
  if (auto* slot = currentSlot()) *slot = std::move(data);
}

void GameManager::PlayDaily(std::int32_t day) {
  gameDifficulty = kDailyDifficulty;
  playingDaily = true;
  if (dailyDay != day) dailyGameData = nullptr;
  dailyDay = day;
}

std::shared_ptr<const GameData>* GameManager::currentSlot() { return playingDaily ? &dailyGameData : slotOf(gameDifficulty); }

const std::shared_ptr<const GameData>* GameManager::currentSlot() const { return const_cast<GameManager*>(this)->currentSlot(); }

std::int32_t GameManager::GetGameLevel() const {
  const auto data = GetGameData();
  return data ? data->level : -1;
}

std::int32_t GameManager::GetEasyLevel() const { return levelOr1(easyGameData); }
std::int32_t GameManager::GetMediumLevel() const { return levelOr1(mediumGameData); }
std::int32_t GameManager::GetHardLevel() const { return levelOr1(hardGameData); }

std::int32_t GameManager::GetMoves() const { return moves; }
void GameManager::SetMoves(std::int32_t value) { moves = value; }
void GameManager::Rotate() { ++moves; }

std::shared_ptr<const GameData>* GameManager::slotOf(GameDifficulty difficulty) {
  switch (difficulty) {
    case GameDifficulty::Easy: return &easyGameData;
    case GameDifficulty::Medium: return &mediumGameData;
    case GameDifficulty::Hard: return &hardGameData;
    case GameDifficulty::NotSet: break;
  }
  return nullptr;
}

const std::shared_ptr<const GameData>* GameManager::slotOf(GameDifficulty difficulty) const {
  return const_cast<GameManager*>(this)->slotOf(difficulty);
}

// ---------------------------------------------------------------------------------------------------
// Progress on disk

void GameManager::ResetProgress() {
  runtime().preferences().setInt(PreferenceKeys::Tutorial, 0);
  if (std::optional<SaveFiles> saves = saveFilesOf(runtime())) {
    const auto empty = std::make_shared<const GameData>();
    for (const SaveFile& file : kSaveFiles) progress_.overwrite(*saves, file.name, empty, fitsTheBoardOfDifficulty(file.difficulty));
  }
  Load();
}

// A file that does not load stays where it is: only a save of its difficulty replaces it, and that
// keeps it aside first.
void GameManager::Load() {
  std::optional<SaveFiles> saves = saveFilesOf(runtime());
  for (const SaveFile& file : kSaveFiles) *slotOf(file.difficulty) = saves ? progress_.load(*saves, file.name) : nullptr;
}

// Only what changed in this game is written, and never over a higher level that another game on the same
// folder saved since (docs/saving.md). A file there that the game cannot use is kept aside first.
void GameManager::Save() {
  std::optional<SaveFiles> saves = saveFilesOf(runtime());
  if (!saves) return;
  for (const SaveFile& file : kSaveFiles) {
    progress_.save(*saves, file.name, *slotOf(file.difficulty), fitsTheBoardOfDifficulty(file.difficulty));
  }
  SaveDaily();
}

// The daily board has a file of its own, read once at the first frame; the reset of progress leaves it.
void GameManager::LoadDaily() {
  const std::string& folder = runtime().folders().persistentData;
  if (folder.empty()) return;
  std::optional<DailyProgress> progress = DailyProgressFile(folder, runtime().log()).load();
  if (!progress) return;
  dailyDay = progress->day;
  dailyGameData = std::make_shared<const GameData>(std::move(progress->record));
  dailyOnDisk_ = dailyGameData;
}

void GameManager::SaveDaily() {
  const std::string& folder = runtime().folders().persistentData;
  if (folder.empty() || !dailyGameData || dailyGameData == dailyOnDisk_) return;
  if (DailyProgressFile(folder, runtime().log()).save({dailyDay, *dailyGameData})) dailyOnDisk_ = dailyGameData;
}

void GameManager::takeNewerProgress(const std::function<bool(GameDifficulty)>& noBoardPlays) {
  std::optional<SaveFiles> saves = saveFilesOf(runtime());
  if (!saves) return;
  for (const SaveFile& file : kSaveFiles) {
    if (!noBoardPlays(file.difficulty)) continue;
    auto* slot = slotOf(file.difficulty);
    *slot = progress_.takeNewer(*saves, file.name, *slot, fitsTheBoardOfDifficulty(file.difficulty));
  }
}

// ---------------------------------------------------------------------------------------------------
// When to ask for a rating

// Levels come from save files, so the sum is taken wide and kept within 32 bits rather than overflow.
std::int32_t GameManager::GetEngagementScore() const {
  const std::int64_t score = std::int64_t{GetEasyLevel()} + 2 * std::int64_t{GetMediumLevel()} + 3 * std::int64_t{GetHardLevel()} - 6;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(score, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Differences of day numbers are taken and compared in 32-bit floats, as the preferences keep them.
bool GameManager::AskForRating() const {
  if (GetEngagementScore() < kRatingScore) return false;
  const float today = DayClock::currentDayNumber();
  const PreferenceStore& preferences = runtime().preferences();
  if (preferences.hasKey(PreferenceKeys::FirstRun) && today - preferences.getFloat(PreferenceKeys::FirstRun) < kFirstDay) return false;
  if (preferences.hasKey(PreferenceKeys::Rated)) return false;
  if (!preferences.hasKey(PreferenceKeys::LastRatingRequest)) return true;
  return today - preferences.getFloat(PreferenceKeys::LastRatingRequest) > kPostponement;
}

void GameManager::PostponeRating() { runtime().preferences().setFloat(PreferenceKeys::LastRatingRequest, DayClock::currentDayNumber()); }

}  // namespace tessarine
