#pragma once

// The real "MainMenu" and "Game" scenes on the headless backend, with the tutorial finished before, so
// that the difficulty buttons go straight to the game; the player's taps, and a board solved by them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "board/Game.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "puzzle/LevelPlan.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "support/TempDir.h"

namespace tessarine::testsupport {

// The real "MainMenu" and "Game" scenes in the game folders of `dir`, on a screen of the given size,
// with the tutorial finished before (so that the difficulty buttons go straight to the game), after
// the menu's first frame.
inline std::unique_ptr<HeadlessRunner> startOnTheMenu(const TempDir& dir, int width = 540, int height = 960) {
  HeadlessOptions options;
  options.width = width;
  options.height = height;
  options.folders = dir.gameFolders();
  options.registerScenes = [](SceneCatalog& catalog) {
    registerMainMenuScene(catalog);
    registerGameScene(catalog);
  };
  auto runner = std::make_unique<HeadlessRunner>(options);
  runner->runtime().preferences().setInt(PreferenceKeys::Tutorial, 1);
  runner->start("MainMenu");
  runner->frame();
  return runner;
}

// Taps every piece of the board by its level's own solution, one tap a frame; the taps made.
inline std::int32_t tapTheSolution(HeadlessRunner& runner, Game& game) {
  const LevelPlan plan = *LevelPlan::build(game.mazeSize, game.level);
  std::int32_t taps = 0;
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) {
      for (std::int32_t k = 0; k < plan.tile(i, j).solutionTaps; ++k) {
        runner.tapObject(*game.tiles.at(i, j));
        runner.frame();
        ++taps;
      }
    }
  }
  return taps;
}

class GameScreenStage {
 public:
  GameScreenStage() : runner(startOnTheMenu(dir)) {}
  ~GameScreenStage() { runner.reset(); }
  GameScreenStage(const GameScreenStage&) = delete;
  GameScreenStage& operator=(const GameScreenStage&) = delete;

  // A tap on the named element; the press runs in the next frame, which this runs.
  void press(const std::string& name) {
    ASSERT_TRUE(runner->tapUi(name)) << name << " is not on the screen";
    runner->frame();
  }
  // The difficulty's button in the menu, and the frames in which the game screen and its board start.
  void enter(const std::string& difficulty) {
    press(difficulty + "Button");
    runner->frames(2);
    ASSERT_EQ(runner->runtime().sceneName(), "Game");
  }
  // The live board, or null.
  Game* board() const {
    SceneObject* object = runner->runtime().find("Board");
    return object ? object->get<Game>() : nullptr;
  }
  // Solves the board by the taps of its level's solution; the number of taps made.
  std::int32_t solveByTaps() {
    const std::int32_t taps = tapTheSolution(*runner, *board());
    runner->frame();
    return taps;
  }

  TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace tessarine::testsupport
