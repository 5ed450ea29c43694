// The line under the level line (moves, time, par) and the line of the win moment of a level solved at
// par, on the game screen with the test playing the board's part.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "HudStage.h"
#include "platform/runtime/UiRect.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Par.h"
#include "state/GameState.h"

namespace tessarine {
namespace {

using testsupport::HudStage;

class StatsLine : public HudStage {
 protected:
  // What a board keeps in the game manager while it is played.
  void playing(std::int32_t level, std::int32_t moves, float seconds, GameState state = GameState::Unsolved) {
    auto record = std::make_shared<GameData>();
    record->level = level;
    record->moves = moves;
    record->time = seconds;
    manager().SetGameData(record);
    manager().moves = moves;
    manager().SetGameState(state);
    runner->frame();
  }
  std::int32_t par(std::int32_t level) const { return parOf(*LevelPlan::build(5, level)); }
};

TEST_F(StatsLine, ShowsTheMovesTheTimeAndTheParOfTheLevel) {
  enterGame(GameDifficulty::Medium);
  const std::string p4 = std::to_string(par(4));
  struct Case {
    std::int32_t moves;
    float seconds;
    std::string shown;
  };
  const Case cases[] = {
      {0, 0.0F, "0 moves \xC2\xB7 0:00 \xC2\xB7 par " + p4},
      {1, 9.99F, "1 move \xC2\xB7 0:09 \xC2\xB7 par " + p4},
      {27, 75.5F, "27 moves \xC2\xB7 1:15 \xC2\xB7 par " + p4},
      {300, 3723.0F, "300 moves \xC2\xB7 1:02:03 \xC2\xB7 par " + p4},
  };
  for (const Case& c : cases) {
    playing(4, c.moves, c.seconds);
    EXPECT_EQ(shown("Stats Line"), c.shown);
  }
  // The level line stays as it is.
  EXPECT_EQ(shown("Level Line"), "level 4");
  // The next level has its own par.
  playing(5, 0, 0.0F);
  EXPECT_EQ(shown("Stats Line"), "0 moves \xC2\xB7 0:00 \xC2\xB7 par " + std::to_string(par(5)));
}

TEST_F(StatsLine, IsEmptyWithoutALevel) {
  enterGame(GameDifficulty::NotSet);
  EXPECT_EQ(shown("Stats Line"), "");
  EXPECT_EQ(shown("Level Line"), "level -1");
}

TEST_F(StatsLine, TheWinMomentOfALevelSolvedAtParSaysSoAndOnlyThen) {
  enterGame(GameDifficulty::Medium);
  const std::int32_t p = par(4);
  playing(4, p, 12.0F);
  EXPECT_FALSE(runner->lastFrame().isActive("Par Message")) << "not solved yet";
  playing(4, p, 12.0F, GameState::Solved);
  EXPECT_TRUE(runner->lastFrame().isActive("Par Message"));
  EXPECT_EQ(shown("Par Message"), "Solved at par!");
  // The banner's own texts are the milestone's, untouched.
  EXPECT_NE(shown("Banner Message"), "Solved at par!");
  playing(5, 0, 0.0F);  // the next level
  EXPECT_FALSE(runner->lastFrame().isActive("Par Message"));
  playing(5, par(5) + 1, 30.0F, GameState::Solved);
  EXPECT_FALSE(runner->lastFrame().isActive("Par Message")) << "one move over par";
  // Fewer moves than the fewest that solve the board: a count the board's moves cannot give.
  playing(6, par(6) - 1, 30.0F, GameState::Solved);
  EXPECT_FALSE(runner->lastFrame().isActive("Par Message")) << "one move under par";
  EXPECT_NE(shown("Stats Line").find("par " + std::to_string(par(6))), std::string::npos);
}

TEST_F(StatsLine, TheSmallLinesStandInTheHeaderUnderTheTitleRowClearOfEverything) {
  const std::pair<int, int> screens[] = {{540, 960}, {1080, 1920}, {540, 1170}, {768, 1024}, {1280, 720}};
  for (const auto& [width, height] : screens) {
    enterGame(GameDifficulty::Hard, nullptr, width, height);
    playing(1234567, 1234, 3599.0F);
    auto rectOf = [&](SceneObject* object) { return object->get<UiRect>()->screenRect(); };
    const PixelRect header = rectOf(runner->runtime().find("Header"));
    const PixelRect title = rectOf(display().titeText);
    const PixelRect level = rectOf(display().topMessageLineText);
    const PixelRect stats = rectOf(display().statsLineText);
    const PixelRect message = rectOf(display().parMessageText);
    auto inside = [](const PixelRect& a, const PixelRect& b) {
      return a.left >= b.left && a.right <= b.right && a.bottom >= b.bottom && a.top <= b.top;
    };
    auto overlap = [](const PixelRect& a, const PixelRect& b) {
      return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    const PixelRect parts[] = {title, level, stats, message};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(inside(parts[i], header)) << width << "x" << height << " " << i;
      for (std::size_t j = i + 1; j < 4; ++j) EXPECT_FALSE(overlap(parts[i], parts[j])) << width << "x" << height << " " << i << "/" << j;
    }
    EXPECT_LE(stats.top, level.bottom + 0.5F) << "under the level line";
    EXPECT_LE(message.top, title.bottom + 0.5F) << "under the title";
    // Small, and still legible.
    const RecordedUi* drawn = runner->lastFrame().uiElement("Stats Line", UiDraw::Kind::Text);
    ASSERT_NE(drawn, nullptr);
    EXPECT_GE(drawn->fontSize, 18.0F * std::min(width / 540.0F, height / 960.0F) - 0.01F);
  }
}

}  // namespace
}  // namespace tessarine
