#pragma once

#include <vector>

namespace tessarine {

class Game;
class SceneObject;
class SpriteNode;
class Tile;

// The two columns of main pipes: one rising from the entry tile, where the water comes in, and one
// falling from the exit tile, where it leaves, each one segment per cell, end to end, until it reaches a
// cell beyond the far edge of the screen wherever the board stands during its slides. Water always
// stands in the top column; the bottom one keeps the template's colour until the first flow colours it.
class MainPipes {
 public:
  explicit MainPipes(Game& game) : game_(game) {}

  // Destroys both columns and builds them again beside the entry and the exit tile; builds nothing for
  // a view without size or without a main-pipe template.
  void rebuild();
  // The bottom column in the water colour or the dry one.
  void lightBottom(bool wet);

 private:
  void build(std::vector<SceneObject*>& pipes, std::vector<SpriteNode*>& nodes, const Tile& joined, float direction);

  Game& game_;
  // The segments' sprite nodes, found once when they are built, so that the flow needs no search.
  std::vector<SpriteNode*> topNodes_;
  std::vector<SpriteNode*> bottomNodes_;
};

}  // namespace tessarine
