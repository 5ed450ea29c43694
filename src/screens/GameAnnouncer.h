#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "puzzle/Difficulty.h"

namespace tessarine {

// What a player who listens to the game screen is told as it happens, through the runtime's
// announcements: the level when a board starts ("Easy, level 3"), the moves after every turn or undo
// ("5 moves"), and the solve ("Solved in 12 moves"). It only reads the game manager, as the display does.
class GameAnnouncer : public Component {
 protected:
  void onFrame() override;
  // Its steps follow input and the others' changes; nothing changes of itself.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }

 private:
  void announceLevel(GameDifficulty difficulty, std::int32_t level, std::int32_t moves);
  static const char* movesWord(std::int32_t moves) { return moves == 1 ? " move" : " moves"; }

  GameDifficulty difficulty_ = GameDifficulty::NotSet;
  std::int32_t level_ = 0;
  std::int32_t moves_ = 0;
  bool solvedTold_ = false;
};

}  // namespace tessarine
