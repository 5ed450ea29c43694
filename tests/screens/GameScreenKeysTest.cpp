// The game screen's keys beside the board's: N presses the lit next-level button, and the share-failure
// dialog is answered with the keyboard like every other dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudStage.h"
#include "platform/runtime/UiButton.h"
#include "state/GameState.h"

namespace tessarine {
namespace {

using testsupport::HudStage;

class GameScreenKeys : public HudStage {
 protected:
  void key(Key pressed, KeyModifiers modifiers = {}) {
    runner->key(pressed, modifiers);
    runner->frame();
  }
  std::size_t buttonClicks() const {
    const std::vector<std::string> sounds = soundsPlayed();
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), "button-click.wav"));
  }
};

TEST_F(GameScreenKeys, NPressesTheNextButtonOnlyOnceItIsLit) {
  enterGame(GameDifficulty::Easy);
  playLevel(3);
  runner->frame();
  key(Key::N);
  EXPECT_EQ(manager().transitionState, TransitionState::NotSet) << "unsolved: the button is off";

  solveLevel(3);
  runner->frame();
  ASSERT_TRUE(nextButton().interactable);
  manager().disabled = true;  // a dialog holds the game
  key(Key::N);
  EXPECT_EQ(manager().transitionState, TransitionState::NotSet);
  manager().disabled = false;

  const std::size_t clicks = buttonClicks();
  key(Key::N);
  EXPECT_EQ(manager().transitionState, TransitionState::TransitionOut);
  EXPECT_FALSE(nextButton().interactable);
  EXPECT_EQ(buttonClicks(), clicks + 1) << "as a click would";
  key(Key::N);  // a second press starts no second slide
  EXPECT_EQ(buttonClicks(), clicks + 1);
}

TEST_F(GameScreenKeys, TheShareFailureDialogIsAnsweredWithTheKeyboard) {
  enterGame(GameDifficulty::Easy);
  playLevel(3);
  // What a failed share leaves: the board frozen under the dialog.
  manager().disabled = true;
  display().shareFailDialog->setActive(true);
  runner->frame();
  key(Key::Tab);
  const UiButton* focused = runner->runtime().focusedButton();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->object().name(), "Share Fail OK") << "the only button the dialog leaves reachable";
  key(Key::Down);
  EXPECT_EQ(runner->runtime().focusedButton(), focused);
  key(Key::Return);
  EXPECT_FALSE(display().shareFailDialog->activeSelf());
  EXPECT_FALSE(manager().disabled);
}

}  // namespace
}  // namespace tessarine
