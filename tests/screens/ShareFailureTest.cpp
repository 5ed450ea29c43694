// A share that fails on the real game screen, opened from the real menu: the board waits under an
// opaque dialog, and however the player leaves the screen, the next board can be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/storage/FileSystem.h"
#include "support/GameScreenStage.h"

namespace tessarine {
namespace {

// The dialog's shade keeps taps off the menu button, so the ways out are the back key and any other
// change of scene.
enum class WayOut { BackKey, SceneChange };

void PrintTo(WayOut way, std::ostream* out) { *out << (way == WayOut::BackKey ? "BackKey" : "SceneChange"); }

class ShareFailure : public ::testing::TestWithParam<WayOut>, public testsupport::GameScreenStage {
 protected:
  // The cache folder becomes a file: no picture can be written there.
  void breakTheCacheFolder() {
    const std::string cache = runner->runtime().folders().temporaryCache;
    std::filesystem::remove_all(cache);
    ASSERT_TRUE(files::writeAtomically(cache, std::string_view("not a folder")));
  }
  // Every tile the frame drew shows a picture of a pipe.
  bool everyTileShowsAPipe() const {
    const auto tiles = runner->lastFrame().spritesOf("Tile");
    if (tiles.empty()) return false;
    for (const RecordedSprite* tile : tiles) {
      if (tile->sprite.rfind("tiles/", 0) != 0) return false;
    }
    return true;
  }
};

TEST_P(ShareFailure, TheBoardWaitsUnderAnOpaqueDialogAndTheNextBoardCanBePlayedAfterLeaving) {
  enter("Easy");
  ASSERT_TRUE(everyTileShowsAPipe());
  breakTheCacheFolder();
  press("Share Button");
  runner->frames(2);
  ASSERT_TRUE(GameManager::Instance->disabled);
  ASSERT_NE(runner->runtime().find("Share Fail Dialog"), nullptr);

  // An opaque card lies under the whole message, so the board does not show through it.
  const FrameRecord& frame = runner->lastFrame();
  const RecordedUi* card = frame.uiElement("Share Fail Card", UiDraw::Kind::Image);
  const RecordedUi* message = frame.uiElement("Share Fail Message", UiDraw::Kind::Text);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(card->color.a, 1.0F);
  EXPECT_TRUE(card->rect.contains({message->rect.left, message->rect.bottom}) &&
              card->rect.contains({message->rect.right, message->rect.top}));

  if (GetParam() == WayOut::BackKey) {
    runner->back();
    runner->frame();
  } else {
    runner->runtime().loadScene("MainMenu");
    runner->frame();
  }
  runner->frame();
  ASSERT_EQ(runner->runtime().sceneName(), "MainMenu");
  EXPECT_FALSE(GameManager::Instance->disabled);

  enter("Easy");
  EXPECT_TRUE(everyTileShowsAPipe()) << "the next board is drawn";
  solveByTaps();
  EXPECT_EQ(GameManager::Instance->gameState, GameState::Solved) << "the next board follows the player's taps";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ShareFailure, ::testing::Values(WayOut::BackKey, WayOut::SceneChange), [](const auto& testCase) {
  return testCase.param == WayOut::BackKey ? std::string("BackKey") : std::string("SceneChange");
});

}  // namespace
}  // namespace tessarine
