/*
 * Runs one frame of the board and passes its other operations to the parts the board holds, which
 * work on its fields through a reference back to it. A frame keeps a fixed order: keyboard cursor,
 * one step of a slide, water, then the level clock. The game manager's state steers it and can
 * hold the board, pick the slide or stop the clock.
 */
#include "board/Game.h"

#include "board/Tile.h"
#include "board/TurnCheck.h"
#include "platform/runtime/Runtime.h"
#include "state/GameManager.h"

namespace tessarine {

// ---------------------------------------------------------------------------------------------------
// Building a level

void Game::GenerateLevel(std::int32_t seed) { builder_.build(seed); }

std::optional<Maze> Game::generateLevel(std::int32_t width, std::int32_t height) { return builder_.maze(width, height); }

// A maze size alone proves nothing: a failed LevelBuilder::build leaves mazeSize set with no
// pieces.
bool Game::hasBoard() const { return mazeSize != 0 && !pieces_.empty(); }

Tile* Game::tile(std::int32_t column, std::int32_t row) const { return pieces_.at(column, row); }

Tile* Game::entryTile() const { return pieces_.entry(); }

Tile* Game::exitTile() const { return pieces_.exit(); }

// ---------------------------------------------------------------------------------------------------
// Flow, snapshots, layout and slides

void Game::UpdateTiles(bool winAnimation) { flow_.update(winAnimation); }

std::shared_ptr<const GameData> Game::GetGameData() const { return snapshot_.take(); }

void Game::LoadFromGameData(const GameData& data) { snapshot_.restore(data); }

void Game::Resize() { layout_.resize(); }

void Game::TransitionOut() { slides_.out(); }

void Game::TransitionIn() { slides_.in(); }

// ---------------------------------------------------------------------------------------------------
// The board's life

void Game::onStart() { lifecycle_.start(); }

void Game::onFrame() {
  GameManager& state = *GameManager::Instance;
  if (state.disabled) return;
  cursor_.followKeyboard();
  switch (state.transitionState) {
    case TransitionState::TransitionIn: TransitionIn(); break;
    case TransitionState::TransitionOut: TransitionOut(); break;
    case TransitionState::NotSet: break;
  }
  // Needed even when nothing turned: Tile::UpdateSprite marks its tile dry again after each
  // drawing, so without a new flood the wet tiles would lose their colour.
  UpdateTiles(true);
  // The state is read after the flow has run, so a frame in which the flow ends the unsolved state
  // adds no time.
  if (state.gameState == GameState::Unsolved) timeTaken += runtime().frameTime();
}

FrameDemand Game::frameDemand() const {
  const GameManager* state = GameManager::Instance;
  // onFrame returns at once while the game is held, so a board held in mid-slide asks for no
  // frames.
  if (!state || state->disabled) return FrameDemand::followsOthers();
  if (state->transitionState != TransitionState::NotSet) return FrameDemand::nextFrame();
  // The level's clock counts in every step, drawn or not, and shows only through the stats line, which
  // says itself when its next second shows.
  return FrameDemand::followsOthers();
}

void Game::onDestroy() { lifecycle_.end(); }

// ---------------------------------------------------------------------------------------------------
// The player's turns beyond taps: undo, redo, restart, locks and the keyboard cursor

bool Game::acceptsPlayerTurns() const { return hasBoard() && mayTurn(turnRefusal(*GameManager::Instance, TurnAsker::LaterInput)); }

// The history behind these calls is filled by the turned hook that LevelBuilder::hookUp sets on
// each tile.
bool Game::Undo() { return undo_.undo(); }
bool Game::Redo() { return undo_.redo(); }
bool Game::CanUndo() const { return undo_.canUndo(); }
bool Game::CanRedo() const { return undo_.canRedo(); }
bool Game::Restart() { return undo_.restart(); }
bool Game::CanRestart() const { return undo_.canRestart(); }

bool Game::ToggleLock(TileIndex piece) { return locks_.toggle(piece); }
bool Game::UnlockAll() { return locks_.unlockAll(); }
std::int32_t Game::LockedCount() const { return locks_.count(); }

void Game::placeCursor(TileIndex at) { cursor_.place(at); }

}  // namespace tessarine
