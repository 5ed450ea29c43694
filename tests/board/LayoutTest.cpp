// Fitting the board to the camera's view: cell size, tile places, the two columns of main pipes.
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardStage.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::StageOptions;
using testsupport::tilesOf;

constexpr float kNear = 1e-4F;

Vec3 worldOf(const SceneObject& object) { return object.transform().position(); }

TEST(Layout, APortraitScreenOfNineBySixteenWithHalfHeightFive) {
  struct Case {
    GameDifficulty difficulty;
    std::int32_t m;
    float scale;
    float firstColumnX;
    float lowestRowY;
    std::size_t segments;
    float topColumnFrom;
    float topColumnTo;
  };
  const Case cases[] = {
      {GameDifficulty::Easy, 3, 1.363636F, -1.363636F, -2.727273F, 10, 4.090909F, 16.363636F},
      {GameDifficulty::Medium, 5, 0.9375F, -1.875F, -2.8125F, 13, 3.75F, 15.0F},
      {GameDifficulty::Hard, 7, 0.703125F, -2.109375F, -2.8125F, 17, 3.515625F, 14.765625F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(difficultyName(c.difficulty));
    BoardStage stage(StageOptions{540, 960});
    Game& game = stage.startBoard(c.difficulty);
    EXPECT_NEAR(game.halfWidth, 2.8125F, kNear);
    EXPECT_NEAR(game.halfHeight, 5.0F, kNear);
    EXPECT_NEAR(game.scale, c.scale, kNear);
    EXPECT_NEAR(game.xoffset, game.halfWidth - (static_cast<float>(c.m) - 1.0F) * game.scale / 2.0F, kNear);
    EXPECT_NEAR(game.yoffset, (static_cast<float>(c.m) + 1.0F) * game.scale / 2.0F - game.halfWidth, kNear);

    // Cells exactly one scale apart, centred on the board; every tile a child of the board.
    for (std::int32_t i = 0; i < c.m; ++i) {
      for (std::int32_t j = 0; j < c.m + 2; ++j) {
        const SceneObject& tile = *game.tiles.at(i, j);
        EXPECT_EQ(tile.parent(), &game.object());
        EXPECT_NEAR(worldOf(tile).x, c.firstColumnX + static_cast<float>(i) * c.scale, kNear);
        EXPECT_NEAR(worldOf(tile).y, c.lowestRowY + static_cast<float>(j) * c.scale, kNear);
        EXPECT_EQ(tile.transform().localScale(), (Vec3{game.scale, game.scale, 1.0F}));
      }
    }
    EXPECT_NEAR(worldOf(*game.tiles.at(c.m / 2, 0)).x, 0.0F, kNear);

    // The columns: end to end, the first next to the entry (or exit) tile, the bottom one mirrored.
    ASSERT_EQ(game.topMainPipes.size(), c.segments);
    ASSERT_EQ(game.bottomMainPipes.size(), c.segments);
    for (std::size_t k = 0; k < c.segments; ++k) {
      const float offset = static_cast<float>(k) * c.scale;
      EXPECT_NEAR(worldOf(*game.topMainPipes[k]).y, c.topColumnFrom + offset, 1e-3F);
      EXPECT_NEAR(worldOf(*game.bottomMainPipes[k]).y, -(c.topColumnFrom + offset), 1e-3F);
      EXPECT_NEAR(worldOf(*game.topMainPipes[k]).x, 0.0F, kNear);
      EXPECT_EQ(game.topMainPipes[k]->parent(), &game.object());
      EXPECT_EQ(game.bottomMainPipes[k]->transform().localScale(), (Vec3{game.scale, game.scale, 1.0F}));
    }
    EXPECT_NEAR(worldOf(*game.topMainPipes.back()).y, c.topColumnTo, 1e-3F);

    // Only the entry tile and the exit tile are kept free of plugs, on the side of their main pipe.
    for (const Tile* tile : tilesOf(game)) {
      EXPECT_EQ(tile->dontPlugNorth, tile == game.entryTile());
      EXPECT_EQ(tile->dontPlugSouth, tile == game.exitTile());
    }
  }
}

TEST(Layout, OnAWideScreenTheHeightDecidesAndTheGridLeavesMoreThanACellAtTheSides) {
  BoardStage stage(StageOptions{1600, 900});
  Game& game = stage.startBoard(GameDifficulty::Easy);
  EXPECT_NEAR(game.halfWidth, 5.0F * 16.0F / 9.0F, kNear);
  const float heightFit = 2.0F * 0.75F * 5.0F / 5.5F;
  EXPECT_NEAR(game.scale, heightFit, kNear);
  const float leftEdge = worldOf(*game.tiles.at(0, 0)).x - game.scale / 2.0F;
  EXPECT_GT(leftEdge - -game.halfWidth, game.scale);
}

// Without a banner band, a screen more than half as wide again as high gives the board its whole height
// (the display stands beside it): on a phone on its side (844 x 390 CSS pixels at three device pixels
// each) even Hard pieces keep 40 CSS pixels.
TEST(Layout, OnAWideScreenWithoutABannerTheBoardTakesTheWholeHeight) {
  for (const GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
    SCOPED_TRACE(difficultyName(difficulty));
    BoardStage stage(StageOptions{2532, 1170});
    stage.runner().platform().ads.bannersOnScreen = false;
    Game& game = stage.startBoard(difficulty);
    const auto m = static_cast<float>(game.mazeSize);
    EXPECT_NEAR(game.scale, 10.0F / (m + 2.5F), kNear);
    const float pixelsPerUnit = 1170.0F / 10.0F;
    EXPECT_GE(game.scale * pixelsPerUnit, 40.0F * 3.0F);
    EXPECT_NEAR(worldOf(*game.tiles.at(0, 0)).y - game.scale / 2.0F, -5.0F + game.scale / 4.0F, kNear) << "a quarter cell under the grid";
  }
  // Not quite half as wide again: the bars stay above and below.
  BoardStage squarer(StageOptions{1400, 1000});
  squarer.runner().platform().ads.bannersOnScreen = false;
  EXPECT_NEAR(squarer.startBoard(GameDifficulty::Easy).scale, 2.0F * 0.75F * 5.0F / 5.5F, kNear);
}

TEST(Layout, TheTopColumnCarriesWaterFromTheStartAndTheBottomOneKeepsItsTemplateColourUntilTheFlow) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Medium);
  stage.manager().disabled = true;
  const std::vector<SceneObject*> oldTop = game.topMainPipes;
  game.Resize();
  // A second layout rebuilds both columns instead of adding to them.
  for (const SceneObject* segment : oldTop) EXPECT_TRUE(segment->destroyRequested());
  EXPECT_EQ(game.topMainPipes.size(), oldTop.size());
  for (const SceneObject* segment : game.topMainPipes) EXPECT_EQ(segment->get<SpriteNode>()->tint, Tile::kWaterColor);
  for (const SceneObject* segment : game.bottomMainPipes) EXPECT_EQ(segment->get<SpriteNode>()->tint, kMainPipeDefaultTint);
  game.UpdateTiles(false);
  for (const SceneObject* segment : game.bottomMainPipes) EXPECT_NE(segment->get<SpriteNode>()->tint, kMainPipeDefaultTint);
}

TEST(Layout, TheMainPipesAreDrawnUnderTheTiles) {
  BoardStage stage;
  stage.startBoard(GameDifficulty::Easy);
  const auto& sprites = stage.runner().lastFrame().sprites;
  ASSERT_FALSE(sprites.empty());
  // Drawn in order: every main-pipe segment before the first tile.
  std::size_t lastPipe = 0;
  std::size_t firstTile = sprites.size();
  for (std::size_t k = 0; k < sprites.size(); ++k) {
    if (sprites[k].sprite == "pipes/main") lastPipe = k;
    if (sprites[k].sprite.rfind("tiles/", 0) == 0) firstTile = std::min(firstTile, k);
  }
  EXPECT_LT(lastPipe, firstTile);
}

}  // namespace
}  // namespace tessarine
