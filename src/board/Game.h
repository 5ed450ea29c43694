#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardCursor.h"
#include "board/BoardFlow.h"
#include "board/BoardLayout.h"
#include "board/BoardLifecycle.h"
#include "board/BoardLocks.h"
#include "board/BoardSlides.h"
#include "board/BoardSnapshot.h"
#include "board/BoardTiles.h"
#include "board/BoardUndo.h"
#include "board/LevelBuilder.h"
#include "board/MainPipes.h"
#include "board/TileLook.h"
#include "board/TurnHistory.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Sprite.h"
#include "platform/runtime/Template.h"
#include "puzzle/GameData.h"
#include "puzzle/Grid.h"
#include "puzzle/Maze.h"

namespace tessarine {

class SceneObject;
class SpriteNode;
class Tile;

// The board controller: the component on the board's scene object. It builds the board of a level
// from its number, restores a saved board, lays the board out on the screen with its two columns of
// main pipes, runs the flow of water every frame and tells when the level is solved, keeps the level
// timer, slides the board out and in between levels, and leaves a snapshot of its progress in the game
// manager. One board object shows one level; the next level gets a new board.
//
// The board coordinates: each of these jobs is a part of its own (LevelBuilder, BoardFlow,
// BoardSnapshot, BoardLifecycle, BoardUndo, BoardLocks, BoardCursor, BoardSlides, BoardLayout,
// MainPipes), and the operations below keep the names the rest of the game knows them by.
class Game : public Component {
 public:
  // --- Scene data and state, in the order the design lists them.
  // Slide speed in world units per second; the board template may store another value.
  float transitionSpeed = 1.0F;
  // The tile objects, [column, row]: mazeSize columns, mazeSize + 2 rows, row 0 at the bottom.
  Grid<SceneObject*> tiles;
  Template tileTemplate;
  Template bigPipeTemplate;
  // The level number, which is also the seed its board is built from.
  std::int32_t level = 1;
  // 3 Easy, 5 Medium, 7 Hard; 0 while no board is built.
  std::int32_t mazeSize = 0;
  float halfWidth = 0.0F;
  float halfHeight = 0.0F;
  float scale = 0.0F;
  float xoffset = 0.0F;
  float yoffset = 0.0F;
  std::vector<SceneObject*> topMainPipes;
  std::vector<SceneObject*> bottomMainPipes;
  // Seconds spent on the level while it was unsolved.
  float timeTaken = 0.0F;
  // The markers of wet pieces in the looks that have them, one per TileKey, and their draw order
  // (scene data).
  std::array<Sprite, 12> wetMarkSprites{};
  int wetMarkDrawOrder = 0;
  // With "Reduce motion" a slide covers this share of its distance at this share of its speed: 0.6 of
  // 10 units at 4 units a second, 0.15 s instead of 0.5 s.
  static constexpr float kReducedSlideShare = 0.06F;
  static constexpr float kReducedSlideSpeedShare = 0.2F;
  // Called with the board's own object when its slide-out ends; the bootstrap replaces the board.
  std::function<void(SceneObject&)> callback;

  // Builds the board of level `seed` for the current mazeSize: the level's plan from the shared
  // generator, then one tile cloned per cell (column outer, row inner) at the board's place, without
  // a parent, given its shape and starting rotation, and linked to its neighbours. Old tiles go first.
  void GenerateLevel(std::int32_t seed);
  // The maze generator over the shared generator, which the caller has seeded.
  std::optional<Maze> generateLevel(std::int32_t width, std::int32_t height);

  // Stores a snapshot in the game manager, floods the water from the entry tile, lights the bottom
  // main pipe and, when every tile is wet and the exit is open, ends the level.
  void UpdateTiles(bool winAnimation);

  // A new record of the board's progress: level, every tile's rotation, the moves and the time.
  std::shared_ptr<const GameData> GetGameData() const;
  // Rebuilds the level of `data` and turns its tiles as recorded. A record that does not fit the
  // board (other dimensions, a negative rotation) or has no valid level is not applied: the level is
  // built fresh instead and a warning is logged.
  void LoadFromGameData(const GameData& data);

  // Fits the board to the camera's view: one cell size, every tile placed and scaled, both columns of
  // main pipes rebuilt, and no plugs where the main pipes join.
  void Resize();

  // One frame of the slide up out of view, and of the slide up into place.
  void TransitionOut();
  void TransitionIn();

  // --- Play beyond taps: undo and redo of the player's turns, and the keyboard cursor.
  // The frame that marks the keyboard cursor's tile (scene data).
  Sprite cursorSprite;

  // Takes the last turn back, with its move (Ctrl+Z, U, the Undo button); makes the last undone turn
  // again (Ctrl+Shift+Z, Ctrl+Y, R, the Redo button). Refused, with false, when there is none, or while
  // turns are refused (the level solved, a slide, the game manager disabled). A solved level has no
  // history left. An undo takes its turn back exactly: the tile's count returns to what it was before
  // the turn, so it never goes below the level's starting count. Turns of locked tiles are passed over
  // (they stay made, and come back into reach when the tile is unlocked): a lock says the piece is
  // right, and it must not keep the player from taking back the turns of every other piece.
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  const TurnHistory& history() const { return undo_.history(); }

  // Turns every piece back to the level's starting orientation and unlocks it; the moves go back to 0,
  // the time spent stays, and the history is cleared. Refused, with false, while turns are refused or
  // when there is nothing to take back (CanRestart).
  bool Restart();
  bool CanRestart() const;

  // --- Locks. A locked piece turns by no input (tap, other turn, keyboard, undo and redo pass it over).
  // The locks belong to the half-played board: they are kept in their own file (PieceLocks) at every
  // change, come back with the saved board of the same level, and go with the level.
  // While set, a tap locks or unlocks its piece instead of turning it (the game screen's Lock toggle).
  bool tapsLock = false;
  // The name the board's locks are kept under; empty, the difficulty's ("easy", "medium", "hard"). A
  // board with progress of its own beside the difficulty's sets a name of its own, so that the two never
  // take each other's locks.
  std::string locksName;
  // Locks or unlocks a tile (a tap in lock mode, a middle click, Shift with a click, L on the cursor);
  // refused, with false, while turns are refused.
  bool ToggleLock(TileIndex piece);
  bool UnlockAll();
  std::int32_t LockedCount() const;

  // The keyboard cursor: shown by the first arrow key (on the entry tile), moved by the arrows, hidden by
  // the first mouse or touch input. Space or Return turns its tile clockwise, with Shift the other way.
  bool cursorShown() const { return cursor_.shown(); }
  TileIndex cursorTile() const { return cursor_.tile(); }
  // Shows the cursor on that tile (a screen reader's focus came there); nothing outside the board.
  void placeCursor(TileIndex at);

  // The Tile of tile [column, row]; null outside the board.
  Tile* tile(std::int32_t column, std::int32_t row) const;
  Tile* entryTile() const;
  Tile* exitTile() const;

 protected:
  // The start logic: chooses level 1, the saved board or the level after a win, lays it out.
  void onStart() override;
  void onFrame() override;
  // Busy while the board slides; its clock shows only through the stats line, which says when.
  FrameDemand frameDemand() const override;
  // Leaves a last snapshot in the game manager.
  void onDestroy() override;

 private:
  // The parts the board's work is split into; each reads and writes the board's fields.
  friend class BoardCursor;
  friend class BoardFlow;
  friend class BoardLayout;
  friend class BoardLifecycle;
  friend class BoardLocks;
  friend class BoardSlides;
  friend class BoardSnapshot;
  friend class BoardUndo;
  friend class LevelBuilder;
  friend class MainPipes;

  bool hasBoard() const;
  // The one turn check, for what the board itself does (undo, redo, restart, locks): the game's
  // reasons, as for every input but the tap.
  bool acceptsPlayerTurns() const;

  BoardTiles pieces_;
  TileLook look_ = tileLookFor(ColourLook::Standard);
  LevelBuilder builder_{*this};
  BoardFlow flow_{*this};
  BoardSnapshot snapshot_{*this};
  BoardLifecycle lifecycle_{*this};
  BoardUndo undo_{*this};
  BoardLocks locks_{*this};
  BoardCursor cursor_{*this};
  BoardSlides slides_{*this};
  BoardLayout layout_{*this};
  MainPipes mainPipes_{*this};
};

}  // namespace tessarine
