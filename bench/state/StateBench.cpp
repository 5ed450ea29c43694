#include <benchmark/benchmark.h>

#include <memory>

#include "platform/base/Log.h"
#include "state/ProgressSync.h"
#include "state/RC4.h"
#include "state/SaveFiles.h"
#include "state/SaveFormat.h"
#include "support/TempDir.h"

namespace {

using tessarine::GameData;

// The largest record the game writes: a Hard board of 7 x 9 tiles.
GameData hardBoard() {
  GameData data;
  data.level = 120;
  tessarine::Grid<std::int32_t> grid(7, 9);
  std::int32_t rotation = 0;
  for (std::int32_t& cell : grid.cells()) cell = rotation++ % 11;
  data.rotations = grid;
  data.moves = 300;
  data.time = 412.5F;
  return data;
}

void BM_SerializeHardRecord(benchmark::State& state) {
  const GameData data = hardBoard();
  for (auto _ : state) benchmark::DoNotOptimize(tessarine::serializeGameData(data));
}
BENCHMARK(BM_SerializeHardRecord);

void BM_DeserializeHardRecord(benchmark::State& state) {
  const auto bytes = tessarine::serializeGameData(hardBoard());
  for (auto _ : state) benchmark::DoNotOptimize(tessarine::deserializeGameData(bytes));
}
BENCHMARK(BM_DeserializeHardRecord);

// The key schedule dominates at this size: a save file is a few hundred bytes.
void BM_RC4HardRecord(benchmark::State& state) {
  const auto bytes = tessarine::serializeGameData(hardBoard());
  for (auto _ : state) benchmark::DoNotOptimize(tessarine::RC4("a pass phrase of 32 characters..", bytes));
}
BENCHMARK(BM_RC4HardRecord);

// What a pause costs per difficulty: serialise, encrypt, write a temporary file, flush it to disk and
// rename it over the save file.
void BM_SaveDataHardRecord(benchmark::State& state) {
  tessarine::testsupport::TempDir dir;
  tessarine::Log log;
  tessarine::SaveFiles saves(dir.path(), log);
  const GameData data = hardBoard();
  for (auto _ : state) benchmark::DoNotOptimize(saves.SaveData(&data, "hard.dat"));
}
BENCHMARK(BM_SaveDataHardRecord)->Unit(benchmark::kMicrosecond);

// The save that play makes at a solved level or a closed game screen: the file there is read and
// checked first, then replaced by a changed record...
void BM_SaveKeepingAsideChangedHardRecord(benchmark::State& state) {
  tessarine::testsupport::TempDir dir;
  tessarine::Log log;
  tessarine::SaveFiles saves(dir.path(), log);
  GameData data = hardBoard();
  for (auto _ : state) {
    ++data.moves;
    benchmark::DoNotOptimize(saves.SaveKeepingAside(&data, "hard.dat", nullptr));
  }
}
BENCHMARK(BM_SaveKeepingAsideChangedHardRecord)->Unit(benchmark::kMicrosecond);

// ...or found to hold these very bytes already, which needs no write.
void BM_SaveKeepingAsideUnchangedHardRecord(benchmark::State& state) {
  tessarine::testsupport::TempDir dir;
  tessarine::Log log;
  tessarine::SaveFiles saves(dir.path(), log);
  const GameData data = hardBoard();
  saves.SaveData(&data, "hard.dat");
  for (auto _ : state) benchmark::DoNotOptimize(saves.SaveKeepingAside(&data, "hard.dat", nullptr));
}
BENCHMARK(BM_SaveKeepingAsideUnchangedHardRecord)->Unit(benchmark::kMicrosecond);

// A save of a changed record through the rule for two games on one folder: the file is read to see
// whether another game wrote it, then replaced as above.
void BM_ProgressSyncSaveChangedHardRecord(benchmark::State& state) {
  tessarine::testsupport::TempDir dir;
  tessarine::Log log;
  tessarine::SaveFiles saves(dir.path(), log);
  tessarine::ProgressSync progress;
  progress.load(saves, "hard.dat");
  GameData data = hardBoard();
  for (auto _ : state) {
    ++data.moves;
    progress.save(saves, "hard.dat", std::make_shared<const GameData>(data), nullptr);
  }
}
BENCHMARK(BM_ProgressSyncSaveChangedHardRecord)->Unit(benchmark::kMicrosecond);

// A difficulty not played since its file was read: nothing is read or written at all.
void BM_ProgressSyncSaveUnchangedHardRecord(benchmark::State& state) {
  tessarine::testsupport::TempDir dir;
  tessarine::Log log;
  tessarine::SaveFiles saves(dir.path(), log);
  const GameData data = hardBoard();
  saves.SaveData(&data, "hard.dat");
  tessarine::ProgressSync progress;
  const auto loaded = progress.load(saves, "hard.dat");
  for (auto _ : state) progress.save(saves, "hard.dat", loaded, nullptr);
}
BENCHMARK(BM_ProgressSyncSaveUnchangedHardRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadDataHardRecord(benchmark::State& state) {
  tessarine::testsupport::TempDir dir;
  tessarine::Log log;
  tessarine::SaveFiles saves(dir.path(), log);
  const GameData data = hardBoard();
  saves.SaveData(&data, "hard.dat");
  for (auto _ : state) benchmark::DoNotOptimize(saves.LoadData("hard.dat"));
}
BENCHMARK(BM_LoadDataHardRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
