#include <benchmark/benchmark.h>

#include "platform/base/SeededRandom.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"

namespace {

using namespace tessarine;

// A Hard level makes a few hundred draws; this is what one of them costs.
void BM_SeededRandomRange(benchmark::State& state) {
  SeededRandom random;
  random.seed(7);
  for (auto _ : state) benchmark::DoNotOptimize(random.range(0, 4));
}
BENCHMARK(BM_SeededRandomRange);

class Idle : public Component {
 protected:
  void onFrame() override { benchmark::ClobberMemory(); }
};

// The runtime's own cost of one frame over a board-sized scene: a board with 63 stepping pieces and 40
// pipe segments as children; with the draw list built (as a window needs it) or not (a headless run).
void BM_RuntimeFrameOfABoardSizedScene(benchmark::State& state) {
  HeadlessOptions options;
  options.record = state.range(0) != 0;
  options.registerScenes = [](SceneCatalog& catalog) {
    catalog.add("Board", [](Runtime& rt) {
      rt.createObject("Main Camera").add<OrthographicCamera>(5.0F);
      SceneObject& board = rt.createObject("board");
      const Sprite picture = rt.sprite("tiles/ns");
      for (int i = 0; i < 63; ++i) {
        SceneObject& tile = rt.createObject("tile", &board);
        tile.transform().setLocalPosition({static_cast<float>(i % 7), static_cast<float>(i / 7), 0.0F});
        tile.add<SpriteNode>(picture);
        tile.add<Idle>();
      }
      for (int i = 0; i < 40; ++i) rt.createObject("pipe", &board).add<SpriteNode>(picture);
    });
  };
  HeadlessRunner runner(options);
  runner.start("Board");
  runner.frame();
  for (auto _ : state) runner.frame();
}
BENCHMARK(BM_RuntimeFrameOfABoardSizedScene)->ArgName("drawn")->Arg(0)->Arg(1);

}  // namespace
