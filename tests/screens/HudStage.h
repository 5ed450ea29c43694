#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiText.h"
#include "puzzle/GameData.h"
#include "scenes/GameHud.h"
#include "screens/GameUserInterface.h"
#include "screens/WinBanner.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "support/TempDir.h"

namespace tessarine::testsupport {

// The game screen without a board: the services, a camera like the game's and the in-game display.
// The test plays the board's part by writing the game manager's fields. A stub "MainMenu" holds the
// services too, as the real menu does, and marks itself with a "Menu Stub" object.
class HudStage : public ::testing::Test {
 protected:
  ~HudStage() override { runner.reset(); }

  bool withoutCacheFolder = false;

  void makeRunner(int width = 540, int height = 960) {
    // The services are single instances: the previous run must be gone before the next one starts.
    runner.reset();
    HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.folders = dir.gameFolders();
    if (withoutCacheFolder) options.folders.temporaryCache.clear();  // no home folder, no cache
    options.registerScenes = [](SceneCatalog& catalog) {
      catalog.add("MainMenu", [](Runtime& rt) {
        addServices(rt);
        rt.createObject("Menu Stub");
      });
      catalog.add("Game", [](Runtime& rt) {
        rt.createObject("Main Camera").add<OrthographicCamera>(5.0F);
        addServices(rt);
        buildGameHud(rt);
      });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->platform().ads.bannersOnScreen = bannersOnScreen;
  }

  // Opens the menu, lets `inMenu` act there (choose a difficulty, mute...), then enters the game as a
  // difficulty button does and runs the game screen's first frame.
  void enterGame(GameDifficulty difficulty, const std::function<void()>& inMenu = nullptr, int width = 540, int height = 960) {
    makeRunner(width, height);
    runner->start("MainMenu");
    runner->frame();
    manager().SetGameDifficulty(difficulty);
    if (inMenu) inMenu();
    runner->runtime().loadScene("Game");
    runner->frame();
    runner->frame();
  }

  // What a board does when it starts on a level and when it is solved.
  void playLevel(std::int32_t level) {
    auto record = std::make_shared<GameData>();
    record->level = level;
    manager().SetGameData(record);
    manager().SetGameState(GameState::Unsolved);
  }
  void solveLevel(std::int32_t level) {
    playLevel(level);
    manager().SetGameState(GameState::Solved);
  }

  GameManager& manager() const { return *GameManager::Instance; }
  GameUserInterface& display() const { return *runner->runtime().find("Game User Interface")->get<GameUserInterface>(); }
  WinBanner& banner() const { return *display().winBanner; }
  UiButton& nextButton() const { return *display().nextButton->get<UiButton>(); }
  std::string shown(const std::string& objectName) const {
    const std::string* text = runner->lastFrame().textOf(objectName);
    return text ? *text : "<not drawn>";
  }
  std::vector<std::string> soundsPlayed() const { return runner->platform().sound.playedNames(); }

  TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
  // Off: a platform like the desktop, whose banners never show, so the display keeps the top for itself.
  bool bannersOnScreen = true;

 private:
  static void addServices(Runtime& rt) {
    rt.createObject("GameManager").add<GameManager>();
    rt.createObject("AudioManager").add<AudioManager>();
    rt.createObject("AnalyticsManager").add<AnalyticsManager>();
  }
};

}  // namespace tessarine::testsupport
