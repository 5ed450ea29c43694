// Where the tiles and the main pipes of a board that slides in stand: one screen below their places
// while it starts, and exactly on the grid of a board laid out at rest once it has arrived.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardStage.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;

// The world position of tile [i, j] on a board at rest: the grid centred on the origin.
Vec3 restingPlace(const Game& game, std::int32_t i, std::int32_t j) {
  const auto m = static_cast<float>(game.mazeSize);
  return {game.scale * (static_cast<float>(i) - (m - 1.0F) / 2.0F), game.scale * (static_cast<float>(j) - (m + 1.0F) / 2.0F), 0.0F};
}

void expectTilesAt(const Game& game, float below, const std::string& when) {
  for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
    for (std::int32_t j = 0; j < game.tiles.rows(); ++j) {
      const Vec3 place = restingPlace(game, i, j);
      const Vec3 world = game.tiles.at(i, j)->transform().position();
      EXPECT_NEAR(world.x, place.x, 1e-4F) << when << ", tile [" << i << ", " << j << "]";
      EXPECT_NEAR(world.y, place.y - below, 1e-4F) << when << ", tile [" << i << ", " << j << "]";
    }
  }
  // The main pipes join the entry and the exit tile, one cell above and below them.
  const Vec3 entry = game.entryTile()->object().transform().position();
  const Vec3 exit = game.exitTile()->object().transform().position();
  ASSERT_FALSE(game.topMainPipes.empty());
  ASSERT_FALSE(game.bottomMainPipes.empty());
  EXPECT_NEAR(game.topMainPipes.front()->transform().position().y, entry.y + game.scale, 1e-4F) << when;
  EXPECT_NEAR(game.bottomMainPipes.front()->transform().position().y, exit.y - game.scale, 1e-4F) << when;
  EXPECT_NEAR(game.topMainPipes.front()->transform().position().x, entry.x, 1e-4F) << when;
}

TEST(SlideIn, TheTilesStartOneScreenBelowTheirPlacesAndArriveExactlyOnThem) {
  for (GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
    SCOPED_TRACE(std::string(difficultyName(difficulty)));
    BoardStage stage;
    Game& game = stage.cloneBoard(difficulty, TransitionState::TransitionIn);
    game.transitionSpeed = 20.0F;
    stage.frame(0.0F);  // the board starts and takes a step of no length
    ASSERT_GT(game.halfHeight, 0.0F);
    expectTilesAt(game, 2.0F * game.halfHeight, "as it starts");

    int frames = 0;
    while (stage.manager().transitionState != TransitionState::NotSet && frames < 200) {
      stage.frame();
      ++frames;
    }
    ASSERT_EQ(stage.manager().transitionState, TransitionState::NotSet);
    ASSERT_EQ(game.object().transform().position(), (Vec3{0.0F, 0.0F, 0.0F}));
    expectTilesAt(game, 0.0F, "after the slide");
  }
}

}  // namespace
}  // namespace tessarine
