#pragma once

namespace tessarine {

class Game;

// The flow of one frame on the board on screen (Game::UpdateTiles): the snapshot goes to the game
// manager first, whatever the state; then the puzzle's flow runs over the tiles, from the entry tile
// (whose fill wets every tile it reaches, each taking the water colour at once), the bottom main pipe
// shows whether the water leaves the board, and a board with every tile wet and the exit open ends the
// level: the win sound (only while the level was being played, and when asked), the solve recorded,
// the win pulse started at the entry tile, the history cleared, the state Solved.
class BoardFlow {
 public:
  explicit BoardFlow(Game& game) : game_(game) {}

  void update(bool winAnimation);

 private:
  void endLevel(bool winAnimation);

  Game& game_;
};

}  // namespace tessarine
