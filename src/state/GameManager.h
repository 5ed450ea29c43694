#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Component.h"
#include "puzzle/Difficulty.h"
#include "puzzle/GameData.h"
#include "state/GameState.h"
#include "state/ProgressSync.h"

namespace tessarine {

// The one long-lived holder of the player's game state: the difficulty, whether the board is solved,
// the slide between levels, the move counter, the board freeze, and one progress record per difficulty.
// It survives every scene change; everything else reaches it through Instance.
//
// Around that state: when it is created it switches full screen off, asks for 60 frames per second and
// brings old save files forward (SaveMigration); on its first frame it loads the three save files and
// notes the first run; it writes them again when the application pauses or quits, when a level is
// solved and when a board goes (the game screen closing), so that a crash costs at most the current
// level's last turns. It also answers when to ask the player for a rating.
//
// Records are replaced whole, never edited in place: the board makes a new record for every snapshot.
class GameManager : public Component {
 public:
  static inline GameManager* Instance = nullptr;

  GameState gameState = GameState::NotSet;
  GameDifficulty gameDifficulty = GameDifficulty::NotSet;
  TransitionState transitionState = TransitionState::NotSet;
  std::shared_ptr<const GameData> easyGameData;
  std::shared_ptr<const GameData> mediumGameData;
  std::shared_ptr<const GameData> hardGameData;
  std::int32_t moves = 0;
  bool disabled = false;

  // --- The daily board: a Medium board of its own day, with its own progress in "daily.json". While
  // it is played the difficulty is Medium and the current slot is dailyGameData, so the board and the
  // display work on it as on any level and the Medium progress stays as it was.
  bool playingDaily = false;
  // The day (days since 1970-01-01) of the daily board in dailyGameData.
  std::int32_t dailyDay = 0;
  std::shared_ptr<const GameData> dailyGameData;
  // Opens the board of `day`: the half-played one when it is that day's, else a fresh one.
  void PlayDaily(std::int32_t day);
  // The slot the board plays on: the daily board's while it is played, else the difficulty's.
  std::shared_ptr<const GameData>* currentSlot();
  const std::shared_ptr<const GameData>* currentSlot() const;

  GameState GetGameState() const;
  // Setting Solved on a board that was not solved writes the save files at once.
  void SetGameState(GameState state);
  GameDifficulty GetGameDifficulty() const;
  // Choosing a difficulty leaves the daily board, and takes the progress another game on the same
  // folder saved further in it.
  void SetGameDifficulty(GameDifficulty difficulty);
  TransitionState GetTransitionState() const;
  void SetTransitionState(TransitionState state);

  // The record of the current difficulty; absent for NotSet or an empty slot.
  std::shared_ptr<const GameData> GetGameData() const;
  // Stores the record in the current difficulty's slot; nothing changes for NotSet.
  void SetGameData(std::shared_ptr<const GameData> data);
  // The current record's level; -1 for NotSet or an empty slot.
  std::int32_t GetGameLevel() const;
  // A difficulty's level; 1 while its slot is empty (0 for the empty record of a reset).
  std::int32_t GetEasyLevel() const;
  std::int32_t GetMediumLevel() const;
  std::int32_t GetHardLevel() const;

  std::int32_t GetMoves() const;
  void SetMoves(std::int32_t value);
  // One more tap on the current level.
  void Rotate();

  // Wipes all progress: the tutorial is shown again before the next game, and the three save files and
  // slots hold empty records. The difficulty, the moves and the other preferences stay.
  void ResetProgress();
  // Reads the three save files into the slots, easy, medium, hard; a missing or undecodable file leaves
  // its slot empty and stays where it is.
  void Load();
  // Writes the three slots to their save files, easy, medium, hard; an empty slot, and one that did not
  // change since its file was read or written, leaves its file alone, and so does a file where another
  // game on the same folder saved a higher level since (docs/saving.md).
  // A file there that the game cannot use (unreadable, or a board it cannot play) is moved aside first as
  // "<name>.unreadable", the newest three kept, and one that cannot be moved aside is not replaced.
  void Save();

  // Easy + 2 x Medium + 3 x Hard levels - 6: 0 without any progress.
  std::int32_t GetEngagementScore() const;
  // Whether the rating window is to be shown now: an engagement score of at least 30, a full day after
  // the first run, never once the player has rated, and only more than six days after a refusal.
  bool AskForRating() const;
  // The player declined: the request waits more than six days from now.
  void PostponeRating();

  // The slot of a difficulty, or null for NotSet and any other value.
  std::shared_ptr<const GameData>* slotOf(GameDifficulty difficulty);
  const std::shared_ptr<const GameData>* slotOf(GameDifficulty difficulty) const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onDestroy() override;

 private:
  void applyDisplaySettings();
  void LoadDaily();
  void SaveDaily();
  void migrateSaveFiles();
  void noteFirstRun();

  // The daily record last read or written: records are replaced whole, so the same one is on disk.
  std::shared_ptr<const GameData> dailyOnDisk_;
  // Takes, for the difficulties that no board plays, what another game on the folder saved further.
  void takeNewerProgress(const std::function<bool(GameDifficulty)>& noBoardPlays);

  ProgressSync progress_;
};

}  // namespace tessarine
