// The board's costs on the headless backend: building a Hard level with its 63 tile objects, one flow
// computation with its snapshot, and one whole frame of the game scene with a Hard board.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "puzzle/LevelPlan.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GameScene.h"
#include "state/GameManager.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// The game scene on a headless runtime without a frame record, with a Hard board started in it.
class HardGame {
 public:
  HardGame() {
    HeadlessOptions options;
    options.folders = dir_.gameFolders();
    options.registerScenes = registerGameScene;
    options.record = false;
    runner_ = std::make_unique<HeadlessRunner>(options);
    runner_->start("Game");
    GameManager::Instance->SetGameDifficulty(GameDifficulty::Hard);
    runner_->frames(3);
    game_ = runner_->runtime().find("Board")->get<Game>();
  }
  HeadlessRunner& runner() { return *runner_; }
  Game& game() { return *game_; }

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<HeadlessRunner> runner_;
  Game* game_ = nullptr;
};

void turnToSolution(Game& game) {
  const LevelPlan plan = *LevelPlan::build(game.mazeSize, game.level);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) game.tile(i, j)->rotation += plan.tile(i, j).solutionTaps;
  }
}

// GenerateLevel and Resize: the plan, 63 tile clones (each with its four plugs), the links, the
// placement and both main-pipe columns. The frame that frees the previous board is not timed.
void BM_BuildHardLevel(benchmark::State& state) {
  HardGame scene;
  Game& game = scene.game();
  GameManager::Instance->disabled = true;
  std::int32_t level = 1;
  for (auto _ : state) {
    game.GenerateLevel(level++);
    game.Resize();
    state.PauseTiming();
    scene.runner().frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildHardLevel);

// One UpdateTiles, the snapshot included. Between two runs the 63 wet marks are set back, as the
// tiles' drawing steps do every frame, so that each run floods the board from scratch.
void updateTiles(benchmark::State& state, bool solved) {
  HardGame scene;
  Game& game = scene.game();
  GameManager::Instance->disabled = true;
  if (solved) turnToSolution(game);
  std::vector<Tile*> tiles;
  for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
    for (std::int32_t j = 0; j < game.tiles.rows(); ++j) tiles.push_back(game.tile(i, j));
  }
  for (auto _ : state) {
    game.UpdateTiles(true);
    for (Tile* tile : tiles) tile->empty = true;
  }
  benchmark::DoNotOptimize(GameManager::Instance->hardGameData);
}
void BM_UpdateTilesHardStart(benchmark::State& state) { updateTiles(state, false); }
void BM_UpdateTilesHardSolved(benchmark::State& state) { updateTiles(state, true); }
BENCHMARK(BM_UpdateTilesHardStart);
BENCHMARK(BM_UpdateTilesHardSolved);

// One whole frame of the game scene: the runtime's phases, the board's step and 63 tiles' steps, the
// draw list of the background, 34 main-pipe segments and 63 tiles.
void BM_GameSceneFrameHard(benchmark::State& state) {
  HardGame scene;
  for (auto _ : state) scene.runner().frame();
}
BENCHMARK(BM_GameSceneFrameHard);

// The same once the level is solved: every tile plays or rests in the win pulse and shows its plugs.
void BM_GameSceneFrameHardSolved(benchmark::State& state) {
  HardGame scene;
  turnToSolution(scene.game());
  scene.runner().frames(120);
  for (auto _ : state) scene.runner().frame();
}
BENCHMARK(BM_GameSceneFrameHardSolved);

// A recorded frame of the idle Hard board without (0) and with (1) the accessible tree a screen reader
// is told: the texts and buttons, the 63 described cells and the covering checks. The difference is
// what the browser's frame pays for it on the game's side.
void BM_GameSceneFrameHardWithAccessibleTree(benchmark::State& state) {
  HardGame scene;
  scene.runner().platform().display.setRecording(true);
  scene.runner().platform().display.setAccessibleTree(state.range(0) != 0);
  scene.runner().frames(3);
  for (auto _ : state) scene.runner().frame();
}
BENCHMARK(BM_GameSceneFrameHardWithAccessibleTree)->ArgName("tree")->Arg(0)->Arg(1);

// One second of the idle Hard board on the paced loop, as the desktop and the browser run it: 59 steps
// slept through and run on waking, and the clock's one drawn frame, each with its look at what is due.
void BM_IdleHardBoardSecond(benchmark::State& state) {
  HardGame scene;
  scene.runner().runPaced(3.0);
  for (auto _ : state) scene.runner().runPaced(1.0);
}
BENCHMARK(BM_IdleHardBoardSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarine
