// The par's cost in the browser's build: the WebAssembly of the game's own solver, timed on the boards
// of many levels of each difficulty. Google Benchmark has no WebAssembly build, so this is a plain
// timing loop; run it with node (the engine of Chromium), or in a page of the browser.
//   node build/web/bench/web/par-times.js [levels]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/Difficulty.h"
#include "puzzle/FewestTurnSolver.h"
#include "puzzle/LevelPlan.h"

namespace {

using namespace tessarine;
using Clock = std::chrono::steady_clock;

struct Figures {
  double mean = 0;
  double median = 0;
  double slowest95 = 0;
  double slowest = 0;
  std::size_t widestLayer = 0;
  std::size_t mostStatesKept = 0;
};

Figures timeLevels(GameDifficulty difficulty, std::int32_t levels) {
  std::vector<Grid<TileOrientation>> boards;
  for (std::int32_t level = 1; level <= levels; ++level)
    boards.push_back(LevelPlan::build(mazeSizeFor(difficulty), level)->startingBoard());
  for (const auto& board : boards) (void)solveInFewestTurns(board);  // the engine's tiers warm up first
  Figures figures;
  std::vector<double> millis;
  for (const auto& board : boards) {
    FewestTurnSearchSize size;
    const Clock::time_point start = Clock::now();
    const std::optional<FewestTurnSolution> solution = solveInFewestTurns(board, &size);
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!solution) std::printf("no solution?\n");
    figures.widestLayer = std::max(figures.widestLayer, size.widestLayer);
    figures.mostStatesKept = std::max(figures.mostStatesKept, size.statesKept);
  }
  std::sort(millis.begin(), millis.end());
  for (double m : millis) figures.mean += m / static_cast<double>(millis.size());
  figures.median = millis[millis.size() / 2];
  figures.slowest95 = millis[millis.size() * 95 / 100];
  figures.slowest = millis.back();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int32_t levels = argc > 1 ? std::max(20, std::atoi(argv[1])) : 200;
  for (GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
    const Figures f = timeLevels(difficulty, levels);
    std::printf(
        "par of %s levels 1-%d: mean %.3f ms, median %.3f ms, 95th percentile %.3f ms, slowest %.3f ms; "
        "widest layer %zu states, at most %zu back links (%zu KB)\n",
        std::string(difficultyName(difficulty)).c_str(), levels, f.mean, f.median, f.slowest95, f.slowest, f.widestLayer, f.mostStatesKept,
        f.mostStatesKept * 4 / 1024);
  }
  return 0;
}
