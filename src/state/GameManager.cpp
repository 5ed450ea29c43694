#include "state/GameManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"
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

// A save file that does not decode is replaced the next time its difficulty is played. A copy of it is
// kept first (once), so that progress written under another key or damaged on disk can still be
// recovered with tessarine-tool.
void keepUnreadableCopy(Runtime& runtime, const std::string& name) {
  const std::string path = files::join(runtime.folders().persistentData, name);
  const std::string copy = path + ".unreadable";
  if (!files::exists(path) || files::exists(copy)) return;
  const std::optional<files::Bytes> bytes = files::readAll(path);
  if (bytes && files::writeAtomically(copy, std::span<const std::uint8_t>(*bytes))) {
    runtime.log().warning("Kept a copy of the unreadable save file as '" + name + ".unreadable'");
  }
}

std::shared_ptr<const GameData> shared(std::optional<GameData> record) {
  return record ? std::make_shared<const GameData>(std::move(*record)) : nullptr;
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
  noteFirstRun();
}

// The first start is noted once; later starts never move it.
void GameManager::noteFirstRun() {
  PreferenceStore& preferences = runtime().preferences();
  if (!preferences.hasKey(PreferenceKeys::FirstRun)) preferences.setFloat(PreferenceKeys::FirstRun, DayClock::currentDayNumber());
}

// Progress made since the last pause is written at the next pause or at the quit; resuming writes nothing.
void GameManager::onPause(bool paused) {
  if (paused) Save();
}

void GameManager::onQuit() { Save(); }

void GameManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// State

GameState GameManager::GetGameState() const { return gameState; }
void GameManager::SetGameState(GameState state) { gameState = state; }
GameDifficulty GameManager::GetGameDifficulty() const { return gameDifficulty; }
void GameManager::SetGameDifficulty(GameDifficulty difficulty) { gameDifficulty = difficulty; }
TransitionState GameManager::GetTransitionState() const { return transitionState; }
void GameManager::SetTransitionState(TransitionState state) { transitionState = state; }

std::shared_ptr<const GameData> GameManager::GetGameData() const {
  const auto* slot = slotOf(gameDifficulty);
  return slot ? *slot : nullptr;
}

void GameManager::SetGameData(std::shared_ptr<const GameData> data) {
  if (auto* slot = slotOf(gameDifficulty)) *slot = std::move(data);
}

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
    for (const char* name : SaveFileNames::All) {
      const GameData empty;
      saves->SaveData(&empty, name);
    }
  }
  Load();
}

void GameManager::Load() {
  std::optional<SaveFiles> saves = saveFilesOf(runtime());
  auto load = [&](const char* name) -> std::shared_ptr<const GameData> {
    if (!saves) return nullptr;
    std::shared_ptr<const GameData> record = shared(saves->LoadData(name));
    if (!record) keepUnreadableCopy(runtime(), name);
    return record;
  };
  easyGameData = load(SaveFileNames::Easy);
  mediumGameData = load(SaveFileNames::Medium);
  hardGameData = load(SaveFileNames::Hard);
}

void GameManager::Save() {
  std::optional<SaveFiles> saves = saveFilesOf(runtime());
  if (!saves) return;
  saves->SaveData(easyGameData.get(), SaveFileNames::Easy);
  saves->SaveData(mediumGameData.get(), SaveFileNames::Medium);
  saves->SaveData(hardGameData.get(), SaveFileNames::Hard);
}

// ---------------------------------------------------------------------------------------------------
// When to ask for a rating

// Levels come from save files, so the sum is taken wide and kept within 32 bits rather than overflow.
std::int32_t GameManager::GetEngagementScore() const {
  const std::int64_t score = std::int64_t{GetEasyLevel()} + 2 * std::int64_t{GetMediumLevel()} + 3 * std::int64_t{GetHardLevel()} - 6;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(score, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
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
