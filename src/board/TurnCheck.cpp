/*
 * Picks the one reason that refuses a turn: the first test that holds wins, so a locked piece on a
 * solved board reports Solved.
 */
#include "board/TurnCheck.h"

#include "state/GameManager.h"

namespace tessarine {

TurnRefusal turnRefusal(const GameManager& state, TurnAsker asker, bool pieceLocked) {
  if (state.gameState == GameState::Solved) return TurnRefusal::Solved;
  if (state.transitionState != TransitionState::NotSet) return TurnRefusal::Sliding;
  if (asker != TurnAsker::Tap && state.disabled) return TurnRefusal::Held;
  if (pieceLocked) return TurnRefusal::Locked;
  return TurnRefusal::None;
}

}  // namespace tessarine
