#include "board/GameBoostrap.h"

#include "board/Game.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tessarine {

SceneObject& GameBoostrap::CreateGame() {
  SceneObject& board = runtime().clone(boardTemplate);
  if (auto* game = board.get<Game>()) {
    game->callback = [this](SceneObject& finished) { OnComplete(finished); };
  } else {
    runtime().log().warning("The board template '" + boardTemplate.name() + "' has no Game");
  }
  return board;
}

void GameBoostrap::OnComplete(SceneObject& go) {
  // The destruction takes effect at the end of the frame: the finished board still runs the rest of
  // its step, and its destroy hook leaves its last snapshot before the new board starts.
  go.destroy();
  CreateGame();
}

}  // namespace tessarine
