#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "puzzle/Difficulty.h"
#include "puzzle/GameData.h"
#include "state/GameState.h"

namespace tessarine {

// The one long-lived holder of the player's game state: the difficulty, whether the board is solved,
// the slide between levels, the move counter, the board freeze, and one progress record per difficulty.
// It survives every scene change; everything else reaches it through Instance.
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

  GameState GetGameState() const { return gameState; }
  void SetGameState(GameState state) { gameState = state; }
  GameDifficulty GetGameDifficulty() const { return gameDifficulty; }
  void SetGameDifficulty(GameDifficulty difficulty) { gameDifficulty = difficulty; }
  TransitionState GetTransitionState() const { return transitionState; }
  void SetTransitionState(TransitionState state) { transitionState = state; }

  // The record of the current difficulty; absent for NotSet or an empty slot.
  std::shared_ptr<const GameData> GetGameData() const {
    const auto* slot = slotOf(gameDifficulty);
    return slot ? *slot : nullptr;
  }
  // Stores the record in the current difficulty's slot; nothing changes for NotSet.
  void SetGameData(std::shared_ptr<const GameData> data) {
    if (auto* slot = slotOf(gameDifficulty)) *slot = std::move(data);
  }
  // The current record's level; -1 for NotSet or an empty slot.
  std::int32_t GetGameLevel() const {
    const auto data = GetGameData();
    return data ? data->level : -1;
  }
  // A difficulty's level; 1 while its slot is empty.
  std::int32_t GetEasyLevel() const { return levelOr1(easyGameData); }
  std::int32_t GetMediumLevel() const { return levelOr1(mediumGameData); }
  std::int32_t GetHardLevel() const { return levelOr1(hardGameData); }

  std::int32_t GetMoves() const { return moves; }
  void SetMoves(std::int32_t value) { moves = value; }
  void Rotate() { ++moves; }

  // The slot of a difficulty, or null for NotSet and any other value.
  std::shared_ptr<const GameData>* slotOf(GameDifficulty difficulty) {
    switch (difficulty) {
      case GameDifficulty::Easy: return &easyGameData;
      case GameDifficulty::Medium: return &mediumGameData;
      case GameDifficulty::Hard: return &hardGameData;
      case GameDifficulty::NotSet: break;
    }
    return nullptr;
  }
  const std::shared_ptr<const GameData>* slotOf(GameDifficulty difficulty) const {
    return const_cast<GameManager*>(this)->slotOf(difficulty);
  }

 protected:
  void onCreate() override;
  void onDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  static std::int32_t levelOr1(const std::shared_ptr<const GameData>& data) { return data ? data->level : 1; }
};

// The first game manager becomes Instance and keeps its object across scene changes; a later copy removes
// its own object at once and changes nothing.
inline void GameManager::onCreate() {
  if (Instance && Instance != this) {
    object().destroy();
    return;
  }
  Instance = this;
  object().keepAcrossSceneChanges();
}

}  // namespace tessarine
