// The win banner: which levels are milestones and with which message, and the fades between its four
// states, measured on the banner of the game screen.
#include "screens/WinBanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "HudStage.h"
#include "platform/runtime/SpriteNode.h"
#include "state/Constants.h"

namespace tessarine {
namespace {

using testsupport::HudStage;

// Tests the choice of message from a level number, then the banner itself inside a running game.
// The fixture enters a game, solveAndShow solves a level and runs one frame, and the tests run
// further frames of a chosen length and read the opacities. Two flags hold the state: fading says
// that a fade runs, and hidden names the end it started from, so hidden with fading is a fade-in
// and not hidden with fading is a fade-out. The hidden flag turns over when a fade finishes, while
// Show and Hide set it at once to choose the direction.
TEST(WinMessage, MilestonesAndTheirMessages) {
  struct Case {
    std::int32_t level;
    std::optional<std::size_t> index;
  };
  const Case cases[] = {
      {10, 0},
      {20, 1},
      {50, 2},
      {100, 3},
      {300, 3},
      {900, 3},
      {1100, 3},
      {1000, 4},
      {3000, 4},
      {0, 4},
      {9, std::nullopt},
      {11, std::nullopt},
      {30, std::nullopt},
      {150, std::nullopt},
      {1, std::nullopt},
      {-1, std::nullopt},
  };
  // The cases fit a rule of exact matches for 10, 20 and 50, then multiples of 1000 before other
  // multiples of 100: 1100 gives 3, 3000 gives 4. Level 0 counts as a multiple of 1000, while 30
  // and 150 fit nothing.
  for (const Case& each : cases) EXPECT_EQ(winMessageIndex(each.level), each.index) << "level " << each.level;
}

class Banner : public HudStage {
 protected:
  static constexpr float kEighth = 0.125F;  // exact in binary: 0.5 s of fade is exactly four frames

  void SetUp() override { enterGame(GameDifficulty::Easy); }

  // Solves a level and runs the frame in which the display sees it and asks the banner to show.
  void solveAndShow(std::int32_t level, float frameTime = kEighth) {
    solveLevel(level);
    runner->frame(frameTime);
  }
  // The opacity of every banner element: they always move together.
  std::vector<float> alphas() const {
    return {banner().banner->get<UiImage>()->color.a, banner().starburst->get<SpriteNode>()->tint.a, banner().levelText->color.a,
            banner().topText->color.a, banner().bottomText->color.a};
  }
  // Each reading also checks that the five elements agree, so a test that asks for one opacity
  // fails if an element lags behind.
  float alpha() const {
    const std::vector<float> all = alphas();
    for (float each : all) EXPECT_EQ(each, all.front());
    return all.front();
  }
  bool objectsActive() const { return banner().banner->activeSelf() && banner().starburst->activeSelf(); }
  // Runs frames until the running fade has finished; returns how many it took.
  int finishFade(float frameTime = kEighth) {
    int frames = 0;
    // The cap ends the loop for a fade that does not finish, so the test fails on its checks
    // instead of hanging.
    while (banner().fading && frames < 1000) {
      runner->frame(frameTime);
      ++frames;
    }
    return frames;
  }
  // Needs a milestone level. With an ordinary one no fade starts, finishFade returns 0 at once and
  // the banner stays away.
  void showFully(std::int32_t level = 10) {
    solveAndShow(level);
    finishFade();
  }
};

TEST_F(Banner, EveryElementStartsTransparentAndTheBannerStartsPutAway) {
  EXPECT_EQ(alphas(), std::vector<float>(5, 0.0F));
  EXPECT_FALSE(objectsActive());
  EXPECT_TRUE(banner().hidden);
  EXPECT_FALSE(banner().fading);
  EXPECT_EQ(banner().fadeTime, 0.5F);
}

TEST_F(Banner, MilestoneLevelsShowTheirMessageAndNumber) {
  struct Case {
    std::int32_t level;
    const char* message;
  };
  const Case cases[] = {{10, "Good Job"},  {20, "Well Done"},     {50, "Congrats"},      {100, "Amazing!"},
                        {300, "Amazing!"}, {1000, "Piping Hot!"}, {3000, "Piping Hot!"}, {0, "Piping Hot!"}};
  for (const Case& each : cases) {
    enterGame(GameDifficulty::Easy);
    solveAndShow(each.level);
    // The objects must be active from the first step of the fade, or its low opacities would not
    // be seen.
    EXPECT_TRUE(objectsActive()) << each.level;
    finishFade();
    EXPECT_EQ(shown("Banner Message"), each.message) << each.level;
    EXPECT_EQ(shown("Banner Level"), std::to_string(each.level));
    EXPECT_EQ(shown("Banner Line"), "Level complete!");
    EXPECT_NE(runner->lastFrame().sprite("Starburst"), nullptr);
  }
}

TEST_F(Banner, OrdinaryLevelsShowNothing) {
  for (std::int32_t level : {9, 11, 30, 150}) {
    enterGame(GameDifficulty::Easy);
    solveAndShow(level);
    // Ten more frames would reveal a banner that starts late.
    runner->frames(10);
    EXPECT_FALSE(banner().fading) << level;
    EXPECT_FALSE(objectsActive()) << level;
    // The text is still empty, so an ordinary level does not even prepare a message.
    EXPECT_EQ(banner().topText->text, "") << level;
    EXPECT_FALSE(runner->lastFrame().isActive("Banner")) << level;
    EXPECT_EQ(runner->lastFrame().sprite("Starburst"), nullptr) << level;
  }
}

TEST_F(Banner, WithoutAProgressRecordThereIsNoMilestone) {
  manager().SetGameState(GameState::Solved);  // -1 from the missing record
  runner->frame();
  EXPECT_FALSE(banner().fading);
  EXPECT_FALSE(objectsActive());
}

TEST_F(Banner, AFadeInTakesTheFadeTimePlusOneFinishingFrameAndEndsAtExactlyOne) {
  solveAndShow(10);  // the banner steps after the display, so its first step is in this frame
  std::vector<float> seen{alpha()};
  for (int i = 0; i < 3; ++i) {
    runner->frame(kEighth);
    seen.push_back(alpha());
  }
  // Each frame adds 0.125 / 0.5 = 0.25 of progress, and all these values are exact in binary, so
  // the floats can be compared for equality.
  EXPECT_EQ(seen, (std::vector<float>{0.25F, 0.5F, 0.75F, 1.0F}));
  EXPECT_TRUE(banner().fading) << "the finishing frame is still to come";
  runner->frame(kEighth);
  EXPECT_FALSE(banner().fading);
  EXPECT_FALSE(banner().hidden);
  // Progress goes back to 0 while the opacity stays at 1, so the next fade-out begins from a full
  // banner.
  EXPECT_EQ(banner().fadeTimer, 0.0F);
  EXPECT_EQ(alpha(), 1.0F);
  EXPECT_EQ(runner->lastFrame().uiElement("Banner Message", UiDraw::Kind::Text)->color.a, 1.0F);
}

TEST_F(Banner, AtSixtyFramesASecondTheLastStepStillLandsOnOne) {
  solveAndShow(100, HeadlessRunner::kFrameTime);
  float previous = alpha();
  // Starts at 1 because solveAndShow has already run the first step.
  int frames = 1;
  while (banner().fading) {
    // Taken before the frame, so after the loop it holds the opacity from just before the
    // finishing frame. That value must already be 1, not something close that the finishing frame
    // corrects.
    previous = alpha();
    runner->frame();
    ++frames;
  }
  EXPECT_EQ(previous, 1.0F);
  // Half a second is 30 steps, give or take one for rounding, and then the finishing frame.
  EXPECT_GE(frames, 31);
  EXPECT_LE(frames, 32);
}

TEST_F(Banner, AFadeOutEndsAtExactlyZeroAndPutsTheBannerAway) {
  showFully();
  banner().OnPress();
  std::vector<float> seen;
  while (banner().fading) {
    runner->frame(kEighth);
    seen.push_back(alpha());
  }
  // Four steps of 0.25 reach zero, and the second zero is the finishing frame, which puts the
  // banner away.
  EXPECT_EQ(seen, (std::vector<float>{0.75F, 0.5F, 0.25F, 0.0F, 0.0F}));
  EXPECT_TRUE(banner().hidden);
  EXPECT_FALSE(objectsActive());
  EXPECT_FALSE(runner->lastFrame().isActive("Banner"));
  EXPECT_FALSE(runner->lastFrame().isActive("Starburst"));

  // The next milestone brings them back.
  playLevel(20);
  runner->frame();
  solveAndShow(20);
  EXPECT_TRUE(objectsActive());
}

TEST_F(Banner, TheNextLevelButtonFadesAFullyShownBannerOut) {
  showFully(50);
  ASSERT_TRUE(runner->tapUi("Next Button"));
  runner->frame(kEighth);
  // During a fade-out hidden stays false until the finishing frame.
  EXPECT_FALSE(banner().hidden);
  EXPECT_TRUE(banner().fading);
  EXPECT_EQ(alpha(), 0.75F);
}

TEST_F(Banner, APressWhileFadingInIsIgnored) {
  solveAndShow(10);
  banner().OnPress();
  display().OnNextClick();
  // A press taken as a Hide would have set hidden to false here.
  EXPECT_TRUE(banner().hidden);
  finishFade();
  EXPECT_FALSE(banner().hidden);
  // Sixty further frames show that the ignored press is not kept and carried out once the fade-in
  // ends.
  runner->frames(60);
  EXPECT_FALSE(banner().fading);
  EXPECT_EQ(alpha(), 1.0F);
  EXPECT_TRUE(objectsActive());
}

TEST_F(Banner, AnInterruptedFadeKeepsItsProgressAndTurnsRound) {
  showFully();
  banner().OnPress();
  runner->frames(2, kEighth);
  // The timer is a fraction of the fade, not seconds: two frames are 0.25 s, and 0.25 / 0.5 = 0.5.
  EXPECT_EQ(banner().fadeTimer, 0.5F);
  EXPECT_EQ(alpha(), 0.5F);
  banner().Show();
  // Show during a fade-out sets hidden back to true, the flag of a fade-in, and leaves the timer
  // alone.
  EXPECT_TRUE(banner().hidden);
  EXPECT_TRUE(banner().fading);
  EXPECT_EQ(banner().fadeTimer, 0.5F);
  runner->frame(kEighth);
  EXPECT_EQ(alpha(), 0.75F) << "fading in from the progress reached";
  banner().Hide();
  runner->frame(kEighth);
  // The timer is kept and not mirrored when the direction turns. It goes from 0.75 to 1, and a
  // fade-out shows 1 - 1 = 0, so the opacity drops from 0.75 to 0 in one frame.
  EXPECT_EQ(alpha(), 0.0F) << "fading out, the progress now complete";
  finishFade();
  EXPECT_TRUE(banner().hidden);
  EXPECT_FALSE(objectsActive());
}

TEST_F(Banner, HideFromInvisibleRunsAFadeOutAndLeavesTheBannerPutAway) {
  banner().Hide();
  EXPECT_FALSE(banner().hidden);
  EXPECT_TRUE(banner().fading);
  // Four steps and the finishing frame, the same length as a fade-out from a full banner, although
  // nothing is visible.
  EXPECT_EQ(finishFade(), 5);
  EXPECT_EQ(alpha(), 0.0F);
  EXPECT_TRUE(banner().hidden);
  EXPECT_FALSE(objectsActive());
}

TEST_F(Banner, AFadeTimeOfZeroFinishesInOneStep) {
  banner().fadeTime = 0.0F;
  solveAndShow(10);
  // The first step already reaches full opacity, yet the finishing frame is still needed to end
  // the fade.
  EXPECT_EQ(alpha(), 1.0F);
  runner->frame();
  EXPECT_FALSE(banner().fading);
  EXPECT_FALSE(banner().hidden);
}

}  // namespace
}  // namespace tessarine
