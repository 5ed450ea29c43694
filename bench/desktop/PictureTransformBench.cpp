// What the processor pays to draw the game's turning pictures where the window has no GPU: the menu's
// background and starburst (a 512-pixel picture shown 1101 pixels wide, turned) over a 540 x 960
// window, and a tile turned a quarter or part of one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/PictureTransform.h"

namespace tessarine {
namespace {

// A picture with soft shading and a transparent rim, as the backgrounds and starbursts have.
PremultipliedPicture shadedPicture(int side, bool transparentRim) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool rim = transparentRim && (x < side / 8 || y < side / 8);
      const std::uint32_t alpha = rim ? 96U : 255U;
      argb[static_cast<std::size_t>(y * side + x)] = (alpha << 24) | (static_cast<std::uint32_t>(x & 0xFF) << 16) |
                                                     (static_cast<std::uint32_t>(y & 0xFF) << 8) | 0x40U;
    }
  }
  return premultiply(argb.data(), side, side, side * 4);
}

void drawInto(benchmark::State& state, const PremultipliedPicture& picture, const PicturePlacement& placement, int width, int height) {
  std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const PixelBlock block{window.data(), width, 0, 0, width, height};
  for (auto _ : state) {
    benchmark::DoNotOptimize(drawTransformed(picture, placement, {}, block));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_TurnedBackground(benchmark::State& state) {
  drawInto(state, shadedPicture(512, false), {270.0F, 480.0F, 1101.0F, 1101.0F, 17.0}, 540, 960);
}
BENCHMARK(BM_TurnedBackground);

void BM_TurnedStarburst(benchmark::State& state) {
  drawInto(state, shadedPicture(512, true), {270.0F, 300.0F, 1101.0F, 1101.0F, 33.0}, 540, 960);
}
BENCHMARK(BM_TurnedStarburst);

void BM_TileQuarterTurn(benchmark::State& state) { drawInto(state, shadedPicture(66, false), {33.0F, 33.0F, 66.0F, 66.0F, 90.0}, 66, 66); }
BENCHMARK(BM_TileQuarterTurn);

}  // namespace
}  // namespace tessarine
