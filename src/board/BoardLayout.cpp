#include "board/BoardLayout.h"

#include <algorithm>

#include "board/Game.h"
#include "board/WideScreenLayout.h"
#include "platform/facilities/AdService.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "puzzle/BoardGeometry.h"

namespace tessarine {

namespace {

// Without a camera the board is laid out for the view the game's scenes use.
constexpr float kFallbackHalfHeight = 5.0F;

}  // namespace

void BoardLayout::resize() {
  Runtime& runtime = game_.runtime();
  float viewHalfHeight = kFallbackHalfHeight;
  float aspect = 1.0F;
  if (const OrthographicCamera* camera = runtime.mainCamera()) {
    viewHalfHeight = camera->halfHeight;
    aspect = camera->aspect();
  } else {
    const ScreenSize screen = runtime.screenSize();
    if (screen.height > 0) aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    runtime.log().warning("The board found no camera and is laid out for a half-height of 5");
  }
  game_.halfWidth = aspect * viewHalfHeight;
  game_.halfHeight = viewHalfHeight;

  const auto m = static_cast<float>(game_.mazeSize);
  game_.scale = boardCellSize(game_.mazeSize, game_.halfWidth, game_.halfHeight);
  // On a wide screen the display stands beside the board, which takes the whole height.
  if (boardStandsBetweenColumns(runtime.screenSize(), runtime.ads().showsBanner())) {
    game_.scale = std::min((2.0F * game_.halfWidth) / (m + 1.0F), fullHeightCell(game_.mazeSize, game_.halfHeight));
  }
  game_.xoffset = game_.halfWidth - (m - 1.0F) * game_.scale / 2.0F;
  game_.yoffset = (m + 1.0F) * game_.scale / 2.0F - game_.halfWidth;
  if (!game_.hasBoard()) return;

  placeTiles();
  game_.mainPipes_.rebuild();
}

// The grid is centred on the board: the middle column on its vertical axis, the middle row on its
// horizontal axis, neighbouring cells exactly one scale apart.
void BoardLayout::placeTiles() {
  SceneObject& board = game_.object();
  const Vec3 place = board.transform().position();
  const auto m = static_cast<float>(game_.mazeSize);
  const float scale = game_.scale;
  Grid<SceneObject*>& tiles = game_.tiles;
  for (std::int32_t i = 0; i < tiles.columns(); ++i) {
    for (std::int32_t j = 0; j < tiles.rows(); ++j) {
      Transform& at = tiles.at(i, j)->transform();
      tiles.at(i, j)->setParent(&board, false);
      at.setLocalPosition({place.x + scale * (static_cast<float>(i) - (m - 1.0F) / 2.0F),
                           place.y + scale * (static_cast<float>(j) - (m + 1.0F) / 2.0F), place.z});
      at.setLocalScale({scale, scale, 1.0F});
    }
  }
}

}  // namespace tessarine
