#include "screens/GameAnnouncer.h"

#include <string>

#include "platform/runtime/Runtime.h"
#include "state/GameManager.h"
#include "state/GameState.h"

namespace tessarine {

void GameAnnouncer::onFrame() {
  const GameManager* manager = GameManager::Instance;
  // Before the first board there is nothing to tell.
  if (!manager || manager->gameState == GameState::NotSet || manager->gameDifficulty == GameDifficulty::NotSet) return;
  const std::int32_t level = manager->GetGameLevel();
  if (manager->gameDifficulty != difficulty_ || level != level_) announceLevel(manager->gameDifficulty, level, manager->moves);

  if (manager->gameState == GameState::Solved) {
    if (solvedTold_) return;
    solvedTold_ = true;
    moves_ = manager->moves;
    runtime().announce("Solved in " + std::to_string(moves_) + movesWord(moves_));
    return;
  }
  solvedTold_ = false;
  if (manager->moves == moves_) return;
  moves_ = manager->moves;
  runtime().announce(std::to_string(moves_) + movesWord(moves_));
}

// A board restored with moves already made says nothing of them until the next turn.
void GameAnnouncer::announceLevel(GameDifficulty difficulty, std::int32_t level, std::int32_t moves) {
  difficulty_ = difficulty;
  level_ = level;
  moves_ = moves;
  solvedTold_ = false;
  runtime().announce(std::string(difficultyName(difficulty)) + ", level " + std::to_string(level));
}

}  // namespace tessarine
