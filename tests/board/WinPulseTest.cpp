// The exact hand-on of the win pulse between two connected tiles: a rising tile passes it on at the
// first step on which its phase reaches 0.1, a falling or resting one on every step, and the neighbour
// always starts at the tile's phase less 0.1. The runtime's own steps are held (the board is frozen),
// and the test takes the tiles' drawing steps itself in small, exact steps.
#include <gtest/gtest.h>

#include "board/BoardStage.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::pipeDistancesFromEntry;
using testsupport::tilesOf;
using testsupport::turnToSolution;

// 1/4096 s: the phase moves by 1/2048 a step, exactly in floats.
constexpr float kFrameTime = 1.0F / 4096.0F;
constexpr float kStep = 2.0F * kFrameTime;

class WinPulse : public ::testing::Test {
 protected:
  WinPulse() : game(stage.startBoard(GameDifficulty::Hard)) {
    turnToSolution(game);
    stage.frame();
    // Frozen, so that only the test steps the tiles; the frame sets the frame time the steps use.
    stage.manager().disabled = true;
    stage.frame(kFrameTime);
    for (Tile* tile : tilesOf(game)) {
      tile->animating = false;
      tile->startingAnimation = true;
      tile->animationTimer = 0.0F;
    }
    entry = game.entryTile();
    for (const auto& [tile, steps] : pipeDistancesFromEntry(game)) {
      if (steps == 1 && !next) next = tile;
    }
  }

  BoardStage stage;
  Game& game;
  Tile* entry = nullptr;
  Tile* next = nullptr;  // a tile joined to the entry tile by facing open sides
};

TEST_F(WinPulse, ARisingTilePassesItOnWhenItsPhaseReachesATenthWithItsPhaseLessATenth) {
  ASSERT_NE(next, nullptr);
  entry->StartWinAnimation(0.0F);
  int steps = 0;
  while (!next->animating && steps < 1000) {
    entry->UpdateSprite();
    ++steps;
    if (!next->animating) {
      EXPECT_LT(entry->animationTimer, 0.1F) << "not passed on at phase " << entry->animationTimer;
    }
  }
  ASSERT_TRUE(next->animating);
  EXPECT_GE(entry->animationTimer, 0.1F);
  EXPECT_LT(entry->animationTimer, 0.1F + kStep);
  EXPECT_FLOAT_EQ(next->animationTimer, entry->animationTimer - 0.1F);
  EXPECT_TRUE(next->startingAnimation) << "the neighbour starts rising";
}

TEST_F(WinPulse, AFallingOrRestingTileOffersItsPhaseLessATenthOnEveryStep) {
  ASSERT_NE(next, nullptr);
  struct Case {
    float phase;  // the entry tile's phase before its step, falling
  };
  for (const Case c : {Case{0.3F}, Case{0.05F}, Case{0.0F}}) {
    SCOPED_TRACE(c.phase);
    entry->StartWinAnimation(c.phase);
    entry->startingAnimation = false;
    next->animating = false;
    next->animationTimer = 0.0F;
    entry->UpdateSprite();
    ASSERT_TRUE(next->animating);
    EXPECT_FLOAT_EQ(next->animationTimer, entry->animationTimer - 0.1F);
  }
}

TEST_F(WinPulse, ANeighbourThatPlaysItAlreadyKeepsItsOwnPhase) {
  ASSERT_NE(next, nullptr);
  next->StartWinAnimation(0.2F);
  entry->StartWinAnimation(0.4F);
  entry->UpdateSprite();
  EXPECT_EQ(next->animationTimer, 0.2F);
}

}  // namespace
}  // namespace tessarine
