#pragma once

// A headless runtime with the game scene's camera and services, on which board tests put boards built
// from the game's own templates: either cloned directly ("Stage") or made by the bootstrap ("Play").

#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "board/Game.h"
#include "board/GameBoostrap.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"
#include "puzzle/Difficulty.h"
#include "puzzle/LevelPlan.h"
#include "scenes/BoardTemplates.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "support/TempDir.h"

namespace tessarine::testsupport {

struct StageOptions {
  int width = 540;
  int height = 960;
  bool record = true;
};

class BoardStage {
 public:
  explicit BoardStage(StageOptions options = {}) {
    HeadlessOptions headless;
    headless.width = options.width;
    headless.height = options.height;
    headless.record = options.record;
    headless.folders = folders_.gameFolders();
    headless.registerScenes = [](SceneCatalog& catalog) {
      catalog.add("Stage", [](Runtime& rt) { addCameraAndServices(rt); });
      catalog.add("Play", [](Runtime& rt) {
        addCameraAndServices(rt);
        rt.createObject("GameBoostrap").add<GameBoostrap>().boardTemplate = makeBoardTemplate(rt);
      });
    };
    runner_ = std::make_unique<HeadlessRunner>(headless);
    runner_->start("Stage");
    // The services start: the saves are loaded (there are none) and the sounds get their ids.
    runner_->frame();
  }

  HeadlessRunner& runner() { return *runner_; }
  Runtime& runtime() { return runner_->runtime(); }
  GameManager& manager() { return *GameManager::Instance; }
  HeadlessSoundPlayer& sound() { return runner_->platform().sound; }
  std::size_t winSounds() const { return countPlayed("win.wav"); }
  std::size_t clicks() const { return countPlayed("click.wav"); }
  void frame(float frameTime = HeadlessRunner::kFrameTime) { runner_->frame(frameTime); }
  void frames(int count, float frameTime = HeadlessRunner::kFrameTime) { runner_->frames(count, frameTime); }

  // A board cloned from the game's board template; its start logic runs with the next frame.
  Game& cloneBoard(GameDifficulty difficulty, TransitionState transition = TransitionState::NotSet) {
    manager().SetGameDifficulty(difficulty);
    manager().SetTransitionState(transition);
    if (!boardTemplate_) boardTemplate_ = makeBoardTemplate(runtime());
    return *runtime().clone(*boardTemplate_).get<Game>();
  }
  // The same, started: built, laid out and in the Unsolved (or Solved) state.
  Game& startBoard(GameDifficulty difficulty, TransitionState transition = TransitionState::NotSet) {
    Game& game = cloneBoard(difficulty, transition);
    frame();
    return game;
  }

  // Opens the scene with the bootstrap as the menu does (difficulty chosen, no slide) and runs the
  // frame in which the first board starts.
  Game* play(GameDifficulty difficulty) {
    manager().SetGameDifficulty(difficulty);
    manager().SetTransitionState(TransitionState::NotSet);
    runtime().loadScene("Play");
    frame();  // the scene changes at the end of this frame
    frame();  // the bootstrap makes the board, which starts and takes its first step
    return board();
  }
  // Leaves for a scene without a board, as the menu button does.
  void leave() {
    runtime().loadScene("Stage");
    frame();
  }

  // The live board: the first active object named "Board".
  Game* board() const {
    SceneObject* object = runner_->runtime().find("Board");
    return object ? object->get<Game>() : nullptr;
  }

 private:
  static void addCameraAndServices(Runtime& rt) {
    rt.createObject("Main Camera").add<OrthographicCamera>(5.0F);
    rt.createObject("GameManager").add<GameManager>();
    rt.createObject("AudioManager").add<AudioManager>();
  }
  std::size_t countPlayed(const std::string& name) const {
    std::size_t count = 0;
    for (const std::string& played : runner_->platform().sound.playedNames()) count += played == name ? 1 : 0;
    return count;
  }

  TempDir folders_;
  std::unique_ptr<HeadlessRunner> runner_;
  std::optional<Template> boardTemplate_;
};

// --- Helpers over a built board

// The plan the board was built from, made again with a generator of its own.
inline LevelPlan planOf(const Game& game) { return *LevelPlan::build(game.mazeSize, game.level); }

// Every tile of the board, column outer and row inner.
inline std::vector<Tile*> tilesOf(const Game& game) {
  std::vector<Tile*> result;
  for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
    for (std::int32_t j = 0; j < game.tiles.rows(); ++j) result.push_back(game.tile(i, j));
  }
  return result;
}

// Turns every tile by the plan's solution taps, as rotations (no taps, no moves).
inline void turnToSolution(Game& game) {
  const LevelPlan plan = planOf(game);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) game.tile(i, j)->rotation += plan.tile(i, j).solutionTaps;
  }
}

// The first rotation (from 0) at which a tile of this shape has the side closed; absent for a cross.
inline std::optional<std::int32_t> rotationClosing(TileType type, Direction side) {
  for (std::int32_t rotation = 0; rotation < 4; ++rotation) {
    if (!isOpen(type, rotation, side)) return rotation;
  }
  return std::nullopt;
}

// Steps along connected pipes (facing open sides) from the entry tile to every tile it reaches.
inline std::vector<std::pair<Tile*, int>> pipeDistancesFromEntry(const Game& game) {
  std::vector<std::pair<Tile*, int>> reached{{game.entryTile(), 0}};
  std::queue<std::pair<Tile*, int>> open;
  open.push({game.entryTile(), 0});
  auto known = [&](const Tile* tile) {
    for (const auto& [seen, distance] : reached) {
      if (seen == tile) return true;
    }
    return false;
  };
  while (!open.empty()) {
    auto [tile, distance] = open.front();
    open.pop();
    const std::array<std::pair<Tile*, bool>, 4> links = {{
        {tile->neighbours[Tile::kNorth], tile->north() && tile->neighbours[Tile::kNorth] && tile->neighbours[Tile::kNorth]->south()},
        {tile->neighbours[Tile::kEast], tile->east() && tile->neighbours[Tile::kEast] && tile->neighbours[Tile::kEast]->west()},
        {tile->neighbours[Tile::kSouth], tile->south() && tile->neighbours[Tile::kSouth] && tile->neighbours[Tile::kSouth]->north()},
        {tile->neighbours[Tile::kWest], tile->west() && tile->neighbours[Tile::kWest] && tile->neighbours[Tile::kWest]->east()},
    }};
    for (const auto& [next, connected] : links) {
      if (!connected || known(next)) continue;
      reached.push_back({next, distance + 1});
      open.push({next, distance + 1});
    }
  }
  return reached;
}

}  // namespace tessarine::testsupport
