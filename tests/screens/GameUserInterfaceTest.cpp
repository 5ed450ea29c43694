// The in-game display driven through the game manager's fields, as the board would drive it: the title,
// the level line, the once-per-level banner, the next-level button, leaving, and the sound switch.
#include "screens/GameUserInterface.h"

#include <gtest/gtest.h>

#include "HudStage.h"
#include "state/GameState.h"

namespace tessarine {
namespace {

using testsupport::HudStage;

// There is no board behind these tests, so nothing but the test moves the game state, the
// transition or the level on. What it writes to the manager reaches the display when the next
// frame runs, which is why a frame follows nearly each change.
class GameDisplay : public HudStage {};

TEST_F(GameDisplay, EnteringWithoutADifficultyShowsUnknownAndLevelMinusOne) {
  enterGame(GameDifficulty::NotSet);
  EXPECT_EQ(shown("Title"), "Unknown");
  EXPECT_EQ(shown("Level Line"), "level -1");
}

TEST_F(GameDisplay, TitleNamesTheChosenDifficulty) {
  const std::pair<GameDifficulty, const char*> cases[] = {
      {GameDifficulty::Easy, "Easy"}, {GameDifficulty::Medium, "Medium"}, {GameDifficulty::Hard, "Hard"}};
  for (const auto& [difficulty, title] : cases) {
    // Each pass starts a fresh runner, so no progress record carries over from the difficulty
    // before.
    enterGame(difficulty);
    EXPECT_EQ(shown("Title"), title);
    // Without a progress record yet the level line reads -1 for a chosen difficulty too.
    EXPECT_EQ(shown("Level Line"), "level -1") << title;
  }
}

TEST_F(GameDisplay, LevelLineFollowsTheRecordEveryFrame) {
  enterGame(GameDifficulty::Medium);
  playLevel(7);
  runner->frame();
  EXPECT_EQ(shown("Level Line"), "level 7");
  playLevel(8);
  runner->frame();
  EXPECT_EQ(shown("Level Line"), "level 8");
  // Taking the record away must bring back -1; a line that only reacted to new records would stay
  // at "level 8".
  manager().SetGameData(nullptr);
  runner->frame();
  EXPECT_EQ(shown("Level Line"), "level -1");
}

// Show is observed through the banner: on a milestone it starts fading in (hidden and fading); a second
// call while the banner stands fully shown would start a fade-in again.
TEST_F(GameDisplay, ASolvedLevelAsksForTheBannerOnceAndTheNextSolvedLevelAgain) {
  enterGame(GameDifficulty::Easy);
  solveLevel(10);
  runner->frame();
  EXPECT_TRUE(display().solved);
  EXPECT_TRUE(banner().hidden && banner().fading);
  // At 60 frames a second this is over three seconds with the level still solved, long enough for
  // the fade-in to end. If the display asked again on each solved frame, the banner would not be
  // found at rest here.
  runner->frames(200);
  EXPECT_FALSE(banner().hidden);
  EXPECT_FALSE(banner().fading);
  EXPECT_EQ(shown("Banner Message"), "Good Job");

  // The first banner has to be gone before level 20 is solved, so that the fade seen at the end
  // can only come from the second request.
  banner().Hide();
  runner->frames(60);
  playLevel(20);
  // This frame lets the display see the level unsolved and drop its solved flag. Without it the
  // display would go from one Solved to the next with no change between, and would not ask for the
  // banner again.
  runner->frame();
  EXPECT_FALSE(display().solved);
  EXPECT_FALSE(banner().fading);
  manager().SetGameState(GameState::Solved);
  runner->frame();
  EXPECT_TRUE(banner().hidden && banner().fading);
  EXPECT_EQ(shown("Banner Message"), "Well Done");
}

TEST_F(GameDisplay, NextButtonIsOnlyUsableWhileTheLevelIsSolvedAndNotSlidingAway) {
  enterGame(GameDifficulty::Easy);
  EXPECT_FALSE(nextButton().interactable);
  playLevel(3);
  runner->frames(3);
  EXPECT_FALSE(nextButton().interactable);
  manager().SetGameState(GameState::Solved);
  runner->frame();
  EXPECT_TRUE(nextButton().interactable);

  // Called directly instead of tapped, because a tap needs a frame to arrive and the button has to
  // be off before one runs.
  display().OnNextClick();
  EXPECT_FALSE(nextButton().interactable) << "off at once, before the next frame";
  EXPECT_EQ(manager().transitionState, TransitionState::TransitionOut);
  // The game state is still Solved here, so the transition alone keeps the button off.
  runner->frames(30);
  EXPECT_FALSE(nextButton().interactable) << "off through the slide-out";

  // The next board arrives: unsolved, sliding in, then resting.
  manager().SetTransitionState(TransitionState::TransitionIn);
  playLevel(4);
  runner->frames(5);
  EXPECT_FALSE(nextButton().interactable);
  // With the slide over, it is now the unsolved state alone that keeps the button off.
  manager().SetTransitionState(TransitionState::NotSet);
  runner->frames(5);
  EXPECT_FALSE(nextButton().interactable);
  EXPECT_FALSE(display().solved);
}

TEST_F(GameDisplay, PressingNextClicksStartsTheSlideAndASecondPressDoesNothing) {
  enterGame(GameDifficulty::Easy);
  solveLevel(5);
  runner->frame();
  // Clears the recorded sounds so that the list below holds only what the presses make.
  runner->platform().sound.forget();
  ASSERT_TRUE(runner->tapUi("Next Button"));
  runner->frame();
  EXPECT_EQ(manager().transitionState, TransitionState::TransitionOut);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"button-click.wav"});
  EXPECT_FALSE(nextButton().interactable);

  manager().SetTransitionState(TransitionState::NotSet);  // a second press would set it again
  // No frame has run since the reset, so the button is still off from the first press. The tap
  // does find it, hence the true result, but it neither starts a slide nor clicks.
  ASSERT_TRUE(runner->tapUi("Next Button"));
  runner->frame();
  EXPECT_EQ(manager().transitionState, TransitionState::NotSet);
  EXPECT_EQ(soundsPlayed().size(), 1U);
}

TEST_F(GameDisplay, NextOnAnOrdinaryLevelLeavesTheBannerAlone) {
  enterGame(GameDifficulty::Easy);
  // Levels 10 and 20 bring the banner in the test above; 9 does not, so neither solving it nor
  // pressing Next may start a fade.
  solveLevel(9);
  runner->frame();
  display().OnNextClick();
  runner->frames(40);
  EXPECT_FALSE(banner().fading);
  EXPECT_TRUE(banner().hidden);
  EXPECT_FALSE(runner->lastFrame().isActive("Banner"));
}

TEST_F(GameDisplay, TheBackKeyLeavesForTheMenuInEveryState) {
  struct Case {
    const char* what;
    GameState state;
    TransitionState transition;
    std::int32_t level;
  };
  const Case cases[] = {
      {"during play", GameState::Unsolved, TransitionState::NotSet, 4},
      {"under the banner", GameState::Solved, TransitionState::NotSet, 100},
      {"while sliding out", GameState::Solved, TransitionState::TransitionOut, 100},
      {"while sliding in", GameState::Unsolved, TransitionState::TransitionIn, 101},
      {"before the first board", GameState::NotSet, TransitionState::NotSet, 1},
  };
  for (const Case& each : cases) {
    enterGame(GameDifficulty::Hard);
    playLevel(each.level);
    // Has to come after playLevel, which sets the state to Unsolved itself.
    manager().SetGameState(each.state);
    manager().SetTransitionState(each.transition);
    runner->frames(3);
    runner->back();
    runner->frame();
    EXPECT_EQ(runner->runtime().sceneName(), "MainMenu") << each.what;
    // The stub object exists only in the menu scene, so finding it shows that the scene was really
    // built and not just named.
    EXPECT_NE(runner->runtime().find("Menu Stub"), nullptr) << each.what;
  }
}

TEST_F(GameDisplay, MenuButtonClicksAndLeavesWithTheProgressKept) {
  enterGame(GameDifficulty::Easy);
  playLevel(12);
  runner->frame();
  ASSERT_TRUE(runner->tapUi("Menu Button"));
  runner->frame();
  EXPECT_EQ(runner->runtime().sceneName(), "MainMenu");
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"button-click.wav"});
  // Both scenes add a GameManager object, yet the record set during the game must still be the one
  // read in the menu.
  EXPECT_EQ(manager().GetGameLevel(), 12);
}

TEST_F(GameDisplay, MuteIconShowsTheUnmuteSpriteWhenSoundWasMutedInTheMenu) {
  // The mute happens in the menu, before the game scene loads, so the icon has to be right from
  // the display's start and not only after a press.
  enterGame(GameDifficulty::Easy, [] { AudioManager::Instance->ToggleMute(); });
  EXPECT_EQ(runner->lastFrame().uiElement("Sound Icon", UiDraw::Kind::Image)->sprite, "icons/sound-off");

  // As in the menu, the click follows the switch: turning sound on is heard, turning it off is not.
  ASSERT_TRUE(runner->tapUi("Sound Button"));
  runner->frame();
  EXPECT_FALSE(AudioManager::Instance->GetMuted());
  EXPECT_EQ(runner->lastFrame().uiElement("Sound Icon", UiDraw::Kind::Image)->sprite, "icons/sound-on");
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"button-click.wav"});

  // Drops the click of the first press; otherwise the empty list expected below could not show
  // that muting is silent.
  runner->platform().sound.forget();
  ASSERT_TRUE(runner->tapUi("Sound Button"));
  runner->frame();
  EXPECT_TRUE(AudioManager::Instance->GetMuted());
  EXPECT_EQ(runner->lastFrame().uiElement("Sound Icon", UiDraw::Kind::Image)->sprite, "icons/sound-off");
  EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(GameDisplay, ShareBrandingIsHiddenOutsideACapture) {
  enterGame(GameDifficulty::Easy);
  ASSERT_NE(runner->lastFrame().uiElement("Share Button", UiDraw::Kind::Image), nullptr);
  EXPECT_TRUE(runner->runtime().find("Share Button")->get<UiButton>()->interactable);

  // The share finds them by name, so the objects stay active; only their picture and label are off.
  for (const char* name : {"Share Logo", "Share Text"}) {
    SceneObject* object = runner->runtime().find(name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(runner->lastFrame().uiElement(name, UiDraw::Kind::Image), nullptr) << name;
    EXPECT_EQ(runner->lastFrame().uiElement(name, UiDraw::Kind::Text), nullptr) << name;
  }
  // The components are switched off, not the objects, so a lookup by name still succeeds while
  // nothing is drawn.
  EXPECT_FALSE(runner->runtime().find("Share Logo")->get<UiImage>()->enabled());
  EXPECT_FALSE(runner->runtime().find("Share Text")->get<UiText>()->enabled());
  EXPECT_EQ(runner->runtime().find("Share Text")->get<UiText>()->text, "Tessarine");
}

TEST_F(GameDisplay, ADisplayWithoutItsPartsLogsThemAndKeepsRunning) {
  makeRunner();
  // The scene holds just the manager and a display with none of its fields set: no texts, button,
  // banner or audio service.
  runner->runtime().scenes().add("Bare", [](Runtime& rt) {
    rt.createObject("GameManager").add<GameManager>();
    rt.createObject("Bare Display").add<GameUserInterface>();
  });
  runner->start("Bare");
  runner->frame();
  // Solved is the state in which the display reaches for the banner and the Next button, both
  // absent here.
  manager().SetGameState(GameState::Solved);
  runner->frames(3);
  GameUserInterface& bare = *runner->runtime().find("Bare Display")->get<GameUserInterface>();
  // There are no buttons to tap, so the handlers are called by hand. Next must still start the
  // slide-out, although it has no button to turn off.
  bare.OnNextClick();
  bare.OnMuteClick();
  bare.ButtonClickAudio();
  runner->frame();
  EXPECT_EQ(manager().transitionState, TransitionState::TransitionOut);
  EXPECT_TRUE(runner->log().contains("titeText"));
  EXPECT_TRUE(runner->log().contains("winBanner"));
}

}  // namespace
}  // namespace tessarine
