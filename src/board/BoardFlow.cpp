#include "board/BoardFlow.h"

#include <vector>

#include "board/Game.h"
#include "board/Tile.h"
#include "board/TileLinks.h"
#include "puzzle/FloodFill.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

namespace tessarine {

namespace {

// The board's tiles as a board of the puzzle's flow: the entry and exit tiles, the tiles in the order of
// the record (column by column), and the flood from the entry tile run by its own fill.
class TileBoard : public TileLinks {
 public:
  explicit TileBoard(const BoardTiles& tiles) : tiles_(tiles) {}

  Tile* entry() const { return tiles_.entry(); }
  Tile* exit() const { return tiles_.exit(); }
  const std::vector<Tile*>& pieces() const { return tiles_.cells(); }
  void flood(Tile* piece) const { piece->fill(); }

 private:
  const BoardTiles& tiles_;
};

}  // namespace

void BoardFlow::update(bool winAnimation) {
  if (!game_.hasBoard()) return;
  // The game manager always holds the board as it is now, whatever the state.
  game_.snapshot_.store();
  TileBoard board(game_.pieces_);
  const FlowOutcome flow = flowThrough(board);
  game_.mainPipes_.lightBottom(flow.bottomPipeWet);
  if (flow.solved) endLevel(winAnimation);
}

void BoardFlow::endLevel(bool winAnimation) {
  GameManager& state = *GameManager::Instance;
  if (winAnimation && state.gameState == GameState::Unsolved) {
    AudioManager::Instance->PlaySound(AudioManager::Instance->winID);
    PlayerSettings::pulseForSolve();
    game_.lifecycle_.recordSolve();
  }
  Tile& entry = *game_.pieces_.entry();
  if (!entry.animating) entry.StartWinAnimation(0.0F);
  // Once the level is solved there is nothing to take back.
  game_.undo_.clear();
  state.SetGameState(GameState::Solved);
}

}  // namespace tessarine
