#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "platform/runtime/SeededRandom.h"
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

}  // namespace
