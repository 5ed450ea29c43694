// What the board asks of the services on the real game screen, opened from the real menu: the banner
// advertisement at the start of every board, and the three events of a completed level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GameScreenStage.h"

namespace tessarine {
namespace {

class LevelServices : public ::testing::Test, public testsupport::GameScreenStage {
 protected:
  bool bannerShown() const {
    const auto& banners = runner->platform().ads.banners;
    return !banners.empty() && banners.back()->visible();
  }
  std::vector<RecordingAnalyticsSink::Event> eventsAfter(std::size_t count) const {
    const auto& events = runner->platform().analytics.events;
    return {events.begin() + static_cast<std::ptrdiff_t>(std::min(count, events.size())), events.end()};
  }
};

TEST_F(LevelServices, EveryBoardStartShowsTheBannerAndTheMenuHidesIt) {
  EXPECT_FALSE(bannerShown()) << "no banner over the menu";
  enter("Easy");
  EXPECT_TRUE(bannerShown());
  runner->back();
  runner->frames(2);
  ASSERT_EQ(runner->runtime().sceneName(), "MainMenu");
  EXPECT_FALSE(bannerShown());
  enter("Hard");
  EXPECT_TRUE(bannerShown());
}

TEST_F(LevelServices, ACompletedLevelSendsItsThreeEventsOnceTheBoardHasSlidOut) {
  enter("Easy");
  const std::int32_t taps = solveByTaps();
  ASSERT_EQ(GameManager::Instance->gameState, GameState::Solved);
  const float time = board()->timeTaken;
  ASSERT_GT(time, 0.0F);
  const std::size_t before = runner->platform().analytics.events.size();

  press("Next Button");
  int frames = 0;
  while (GameManager::Instance->transitionState == TransitionState::TransitionOut && frames < 600) {
    EXPECT_TRUE(eventsAfter(before).empty()) << "nothing is reported while the board slides out";
    runner->frame();
    ++frames;
  }
  const auto events = eventsAfter(before);
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0].name, "levelCompleteCombined");
  EXPECT_EQ(events[0].parameters,
            (AnalyticsParameters{{"difficulty", std::string("Easy")}, {"level", std::int32_t{1}}, {"moves", taps}, {"time", time}}));
  EXPECT_EQ(events[1].name, "levelCompleteEasy");
  EXPECT_EQ(events[1].parameters, (AnalyticsParameters{{"level", std::int32_t{1}}, {"moves", taps}, {"time", time}}));
  EXPECT_EQ(events[2].name, "Audio");
  EXPECT_EQ(events[2].parameters, (AnalyticsParameters{{"muted", false}}));

  // The next board reports nothing until it too is solved and has slid out.
  runner->runFor(2.0F);
  EXPECT_EQ(eventsAfter(before).size(), 3U);
  EXPECT_EQ(board()->level, 2);
}

}  // namespace
}  // namespace tessarine
