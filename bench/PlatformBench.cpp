#include <benchmark/benchmark.h>

#include "platform/SeededRandom.h"

namespace {

// A Hard level makes a few hundred draws; this is what one of them costs.
void BM_SeededRandomRange(benchmark::State& state) {
  tessarine::SeededRandom random;
  random.seed(7);
  for (auto _ : state) benchmark::DoNotOptimize(random.range(0, 4));
}
BENCHMARK(BM_SeededRandomRange);

}  // namespace
