// The sound service on the headless backend: loading once, muting, and the single-instance rule.
#include "services/AudioManager.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// Runs one AudioManager in a scene of its own and observes it through the headless sound player,
// which records channels, loads and plays, and through the stored preferences. startWith must come
// first in a test, since it creates the runner and brings the service through its first frame. A
// second startWith after a reset of the runner acts as a restart on the same folder.
class Sound : public ::testing::Test {
 protected:
  void startWith(std::function<void(Runtime&)> extra = nullptr) {
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    options.registerScenes = [extra](SceneCatalog& catalog) {
      catalog.add("S", [extra](Runtime& rt) {
        rt.createObject("AudioManager").add<AudioManager>();
        if (extra) extra(rt);
      });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start("S");
    runner->frame();
  }
  HeadlessSoundPlayer& player() { return runner->platform().sound; }

  // Belongs to the test and not to a runner, so a second runner finds the preferences the first
  // one stored.
  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(Sound, FreshInstallLoadsTheThreeSoundsOnceAndPlaysThem) {
  startWith();
  ASSERT_NE(AudioManager::Instance, nullptr);
  // A single entry: the channels are set up once, with eight of them.
  EXPECT_EQ(player().setUpChannels, (std::vector<int>{8}));
  EXPECT_EQ(player().loaded, (std::vector<std::string>{"button-click.wav", "click.wav", "win.wav"}));
  AudioManager::Instance->OnTileRotate();
  AudioManager::Instance->OnWin();
  AudioManager::Instance->OnButtonClick();
  EXPECT_EQ(player().playedNames(), (std::vector<std::string>{"click.wav", "win.wav", "button-click.wav"}));
}

TEST_F(Sound, MuteIsRememberedAcrossRestartsAndSilencesEverything) {
  startWith();
  AudioManager::Instance->ToggleMute();
  EXPECT_EQ(runner->runtime().preferences().getInt("mute"), 1);
  // Ends the first run completely before the next begins. Assigning a new runner over it would
  // build the second while the first was still alive.
  runner.reset();
  startWith();
  EXPECT_TRUE(AudioManager::Instance->GetMuted());
  AudioManager::Instance->OnWin();
  EXPECT_TRUE(player().played.empty());
  // Three toggles from muted give unmuted, muted, unmuted, so both the flag and the preference
  // must end at off.
  AudioManager::Instance->ToggleMute();
  AudioManager::Instance->ToggleMute();
  AudioManager::Instance->ToggleMute();
  EXPECT_FALSE(AudioManager::Instance->GetMuted());
  EXPECT_EQ(runner->runtime().preferences().getInt("mute"), 0);
  AudioManager::Instance->OnWin();
  EXPECT_EQ(player().playedNames(), (std::vector<std::string>{"win.wav"}));
}

TEST_F(Sound, ASecondServiceFromAReloadedSceneRemovesItselfAndKeepsTheFirst) {
  startWith();
  AudioManager* first = AudioManager::Instance;
  first->ToggleMute();
  runner->runtime().loadScene("S");
  runner->frames(2);
  EXPECT_EQ(AudioManager::Instance, first);
  EXPECT_TRUE(first->GetMuted());
  // Still the three loads of the first service; the copy loaded nothing before it removed itself.
  EXPECT_EQ(player().loaded.size(), 3U);
  EXPECT_EQ(runner->runtime().rootObjects().size(), 1U);
}

}  // namespace
}  // namespace tessarine
