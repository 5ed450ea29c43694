#pragma once

namespace tessarine {

class Game;

// Game::Resize: fits the board to the camera's view. One cell size for the whole grid (the columns plus
// a cell of margin across the width, the rows plus half a cell within three quarters of the height; on
// a wide screen the whole height, with the display in columns beside the board), every tile placed by
// its index and scaled, centred on the board, both columns of main pipes rebuilt, and no plugs where
// the main pipes join.
class BoardLayout {
 public:
  explicit BoardLayout(Game& game) : game_(game) {}

  void resize();

 private:
  void placeTiles();

  Game& game_;
};

}  // namespace tessarine
