/*
 * Clones a column of pipe segments up from the entry tile and another down from the exit tile, and
 * colours them. The board's lists hold the segments for destruction, while the node lists here
 * serve the colouring. rebuild reads the tiles' places and the board's scale and half height, so
 * the layout must have set these first.
 */
#include "board/MainPipes.h"

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"

namespace tessarine {

void MainPipes::rebuild() {
  for (SceneObject* segment : game_.topMainPipes) segment->destroy();
  for (SceneObject* segment : game_.bottomMainPipes) segment->destroy();
  game_.topMainPipes.clear();
  game_.bottomMainPipes.clear();
  // These nodes belong to the segments just destroyed; kept, they would be tinted by the next
  // lightBottom.
  topNodes_.clear();
  bottomNodes_.clear();
  // A cell size of zero (a view without height) would never fill a column.
  if (!(game_.scale > 0.0F)) {
    // The negated comparison also brings a NaN size here.
    game_.runtime().log().warning("The board's view has no size: no main pipes are built");
    return;
  }
  if (!game_.bigPipeTemplate.valid()) {
    game_.runtime().log().warning("The board has no main-pipe template: no main pipes are built");
    return;
  }
  Tile& entry = *game_.entryTile();
  Tile& exit = *game_.exitTile();
  // Tile::decidePlugs reads these flags; without them it could plug the ends the main pipes join.
  entry.dontPlugNorth = true;
  exit.dontPlugSouth = true;
  build(game_.topMainPipes, topNodes_, entry, 1.0F);
  build(game_.bottomMainPipes, bottomNodes_, exit, -1.0F);
  for (SpriteNode* node : topNodes_) node->tint = game_.look_.water;
}

void MainPipes::build(std::vector<SceneObject*>& pipes, std::vector<SpriteNode*>& nodes, const Tile& joined, float direction) {
  SceneObject& board = game_.object();
  const Vec3 place = board.transform().position();
  const float rotationOfBoard = board.transform().rotation();
  const Vec3 from = joined.object().transform().position();
  const float scale = game_.scale;
  // With halfHeight 5 and scale 1, d runs from 0 to 11: twelve segments, centred 1 to 12 units
  // from the joined tile.
  for (float d = 0.0F; d < 2.0F * game_.halfHeight + 2.0F * scale; d += scale) {
    SceneObject& segment = game_.runtime().clone(game_.bigPipeTemplate, {from.x, from.y + direction * (scale + d), place.z},
                                                 rotationOfBoard, nullptr);
    segment.setParent(&board, true);
    segment.transform().setLocalScale({scale, scale, 1.0F});
    pipes.push_back(&segment);
    // A segment without a sprite node stays in pipes, so it is still destroyed, but takes no
    // colour.
    if (auto* node = segment.get<SpriteNode>()) nodes.push_back(node);
  }
}

void MainPipes::lightBottom(bool wet) {
  const Color color = wet ? game_.look_.water : game_.look_.dry;
  for (SpriteNode* node : bottomNodes_) node->tint = color;
}

}  // namespace tessarine
