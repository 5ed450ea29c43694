#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/SeededRandom.h"
#include "puzzle/FewestTurnSolver.h"
#include "puzzle/Flow.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/TileConnectivity.h"

namespace {

using namespace tessarine;

// What building a board costs the game: a Hard maze and its 63 rotation draws, once per level.
void BM_BuildHardLevelPlan(benchmark::State& state) {
  SeededRandom shared;
  std::int32_t level = 1;
  for (auto _ : state) {
    std::optional<LevelPlan> plan = LevelPlan::build(7, level++, shared);
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(BM_BuildHardLevelPlan);

// What every tile asks of itself every frame: its four sides and its picture.
void BM_TileSidesAndKey(benchmark::State& state) {
  std::int32_t rotation = 0;
  std::int32_t type = 0;
  for (auto _ : state) {
    const auto shape = static_cast<TileType>(type);
    benchmark::DoNotOptimize(isOpenNorth(shape, rotation));
    benchmark::DoNotOptimize(isOpenEast(shape, rotation));
    benchmark::DoNotOptimize(isOpenSouth(shape, rotation));
    benchmark::DoNotOptimize(isOpenWest(shape, rotation));
    benchmark::DoNotOptimize(getTileKey(shape, rotation));
    ++rotation;
    type = (type + 1) % 4;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TileSidesAndKey);

// The whole board's sides and pictures for one frame of a Hard level (63 tiles).
void BM_HardBoardKeysPerFrame(benchmark::State& state) {
  const Grid<TileOrientation> board = LevelPlan::build(7, 1)->startingBoard();
  for (auto _ : state) {
    std::int32_t sum = 0;
    for (const TileOrientation& tile : board.cells()) sum += static_cast<std::int32_t>(getTileKey(tile.type, tile.rotation));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HardBoardKeysPerFrame);

// The pure flow and solved test over a solved Hard board, where the water reaches every tile.
void BM_HardFlowSolved(benchmark::State& state) {
  const Grid<TileOrientation> board = LevelPlan::build(7, 1)->solvedBoard();
  for (auto _ : state) {
    FlowResult result = computeFlow(board);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_HardFlowSolved);

// The par of a level: the fewest turns that solve its board, worked out once when the level is built.
// Each round takes the next level, so that the figure is the mean over many boards; the counters give
// the frontier's widest layer and the back links kept, whose 4 bytes each are most of the memory.
void BM_FewestTurns(benchmark::State& state) {
  const auto mazeSize = static_cast<std::int32_t>(state.range(0));
  constexpr std::int32_t kBoards = 200;
  std::vector<Grid<TileOrientation>> boards;
  for (std::int32_t level = 1; level <= kBoards; ++level) boards.push_back(LevelPlan::build(mazeSize, level)->startingBoard());
  std::size_t next = 0;
  std::size_t widest = 0;
  std::size_t mostKept = 0;
  for (auto _ : state) {
    FewestTurnSearchSize size;
    std::optional<FewestTurnSolution> solution = solveInFewestTurns(boards[next], &size);
    benchmark::DoNotOptimize(solution);
    widest = std::max(widest, size.widestLayer);
    mostKept = std::max(mostKept, size.statesKept);
    next = (next + 1) % boards.size();
  }
  state.counters["widestLayer"] = static_cast<double>(widest);
  state.counters["mostStatesKept"] = static_cast<double>(mostKept);
}
BENCHMARK(BM_FewestTurns)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
