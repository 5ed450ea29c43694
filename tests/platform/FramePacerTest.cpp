// Frames on demand: the paced loop sleeps while nothing can change, counts exactly as a steady 60
// frames a second when it wakes, and answers input in the frame that follows it.
#include <gtest/gtest.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"

namespace tessarine {
namespace {

using testsupport::RuntimeFixture;

// Counts its steps and says what the test tells it to.
class Counter : public Component {
 public:
  explicit Counter(FrameDemand declared) : demand(declared) {}
  FrameDemand demand;
  int steps = 0;
  float counted = 0.0F;  // frame time added step by step, as the level's clock does

 protected:
  // A time that has come is met: from then on it follows the others.
  FrameDemand frameDemand() const override { return runtime().time() < demand.at ? demand : FrameDemand::followsOthers(); }
  void onFrame() override {
    ++steps;
    counted += runtime().frameTime();
  }
};

// Acts per frame and says nothing about it.
class Silent : public Component {
 protected:
  void onFrame() override {}
};

// Never overrides the per-frame step.
class Idle : public Component {};

// Turns its picture at a steady rate, as the turning backgrounds do.
class Turner : public Component {
 public:
  float degreesPerSecond = 2.0F;

 protected:
  FrameDemand frameDemand() const override { return runtime().steadyTurnDemand(degreesPerSecond, 10.0F); }
  void onFrame() override { object().transform().rotate(degreesPerSecond * runtime().frameTime()); }
};

class FramePacerTest : public ::testing::Test {
 protected:
  FramePacerTest() {
    fixture.addScene("Scene", [](Runtime& runtime) { runtime.createObject("Camera").add<OrthographicCamera>().halfHeight = 5.0F; });
    runner().start("Scene");
  }
  HeadlessRunner& runner() { return fixture.runner(); }
  Runtime& runtime() { return fixture.runtime(); }
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    return runtime().createObject("Thing").add<T>(std::forward<Args>(args)...);
  }
  RuntimeFixture fixture;
};

TEST_F(FramePacerTest, WhileNothingCanChangeTheLoopSleepsAndCountsEveryStepOnWaking) {
  Counter& counter = add<Counter>(FrameDemand::followsOthers());
  add<Idle>();
  const int drawn = runner().runPaced(10.0);
  // Only the first few frames are drawn; the loop wakes once a second to count the steps it slept
  // through, and no more.
  EXPECT_LE(drawn, FramePacer::kFramesAfterChange + 1);
  EXPECT_LE(runner().pacedWakes(), 15);
  // Every step of 1/60 s ran, as at a steady 60 frames a second.
  EXPECT_EQ(runtime().frameCount(), 600U);
  EXPECT_EQ(counter.steps, 600);
  float steady = 0.0F;
  for (int i = 0; i < 600; ++i) steady += HeadlessRunner::kFrameTime;
  EXPECT_EQ(counter.counted, steady);
}

TEST_F(FramePacerTest, AComponentThatSaysNothingKeepsEveryFrameDrawn) {
  add<Silent>();
  EXPECT_EQ(runner().runPaced(2.0), 120);
}

TEST_F(FramePacerTest, AComponentDueAtATimeIsDrawnThenAndTheFewFramesAfter) {
  Counter& counter = add<Counter>(FrameDemand::atTime(1.5));
  runner().runPaced(1.0);
  const std::uint64_t presentedBefore = fixture.runner().platform().display.framesPresented();
  runner().runPaced(1.0);
  EXPECT_EQ(fixture.runner().platform().display.framesPresented() - presentedBefore,
            static_cast<std::uint64_t>(FramePacer::kFramesAfterChange + 1));
  // The frame drawn first is the one in which the due time came.
  EXPECT_EQ(counter.steps, 120);
}

// A wake that rings late catches up on many steps at once: each moment that comes due among them is
// drawn in its own step, the later ones too.
TEST_F(FramePacerTest, ALateWakeDrawsEveryMomentDueInTheStepsItCatchesUpOn) {
  add<Counter>(FrameDemand::shownAloneAt(0.3));
  add<Counter>(FrameDemand::shownAloneAt(0.6));
  FramePacer pacer(runtime(), 0.0);
  pacer.advance(0.1);
  const std::uint64_t presentedBefore = runner().platform().display.framesPresented();
  pacer.advance(1.0);
  EXPECT_EQ(runner().platform().display.framesPresented() - presentedBefore, 2U);
}

TEST_F(FramePacerTest, TimersFireOnTheSameFramesAsAtASteady60AndTheirFramesAreDrawn) {
  std::vector<std::uint64_t> paced;
  add<Idle>().startRepeating("tick", 0.25F, 0.5F, [&] { paced.push_back(runtime().frameCount()); });
  const int drawn = runner().runPaced(3.0);
  // The first frames, then each of the six firings with the few frames after it.
  EXPECT_EQ(drawn, 7 * (FramePacer::kFramesAfterChange + 1));

  RuntimeFixture steadyFixture;
  steadyFixture.addScene("Scene", [](Runtime&) {});
  steadyFixture.runner().start("Scene");
  std::vector<std::uint64_t> steady;
  Runtime& other = steadyFixture.runtime();
  other.createObject("Thing").add<Idle>().startRepeating("tick", 0.25F, 0.5F, [&] { steady.push_back(other.frameCount()); });
  steadyFixture.runner().frames(180);
  EXPECT_EQ(paced, steady);
}

TEST_F(FramePacerTest, InputAfterASleepCountsInTheFrameThatFollowsIt) {
  int presses = 0;
  std::uint64_t pressedOnFrame = 0;
  add<Idle>();
  SceneObject& target = runtime().createObject("Target");
  TapRecognizer& tap = target.add<TapRecognizer>();
  tap.subscribe(&presses, [&](const TapEvent&) {
    ++presses;
    pressedOnFrame = runtime().frameCount();
  });
  // The loop as the backends run it: asleep until input wakes it at 3.1 s.
  FramePacer pacer(runtime(), 0.0);
  pacer.advance(0.5);
  EXPECT_GT(pacer.nextWake(), 1.0) << "asleep";
  for (double wake = pacer.nextWake(); wake < 3.1; wake = pacer.nextWake()) pacer.advance(wake);
  pacer.catchUp(3.1);
  const std::uint64_t before = runtime().frameCount();
  EXPECT_EQ(before, 185U) << "the steps that stand for the time before the input have run";
  runner().tapObject(target);
  const std::uint64_t presented = runner().platform().display.framesPresented();
  EXPECT_GE(pacer.advance(3.1), 1);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(pressedOnFrame, before + 1);
  EXPECT_GT(runner().platform().display.framesPresented(), presented) << "the answer is drawn at once";

  // Input that comes between two steps is answered at once by the next one; the steps after it keep
  // their places in the count.
  runner().tapObject(target);
  pacer.advance(3.105);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(runtime().frameCount(), before + 2);
  pacer.advance(3.1 + 2.0 * FramePacer::kStepSeconds - 0.001);
  EXPECT_EQ(runtime().frameCount(), before + 2) << "the early step stood for this one";
  pacer.advance(3.1 + 2.0 * FramePacer::kStepSeconds);
  EXPECT_EQ(runtime().frameCount(), before + 3);
}

TEST_F(FramePacerTest, ADisplayThatTurnsSteadyPicturesItselfLetsTheLoopSleepThroughTheTurn) {
  SceneObject& picture = runtime().createObject("Picture");
  picture.add<SpriteNode>(Sprite{}, 0).size = {20.0F, 20.0F};
  Turner& turner = picture.add<Turner>();
  // 2 degrees a second at 10 units (960 pixels, cut to the screen's half diagonal, 551) moves a pixel
  // about every 52 ms.
  runner().runPaced(1.0);
  const int drawnTurning = runner().runPaced(10.0);
  EXPECT_GE(drawnTurning, 140);  // drawn in the first step that reaches the due time: every fourth
  EXPECT_LE(drawnTurning, 200) << "each frame that shows the turn is drawn alone";
  // A backend that asks for a coarser step: three pixels, about every 157 ms.
  runtime().setSteadyTurnStep(3.0);
  const int drawnCoarsely = runner().runPaced(10.0);
  EXPECT_GE(drawnCoarsely, 58);
  EXPECT_LE(drawnCoarsely, 68);

  runner().platform().display.setTurnsSteadyPicturesItself(true);
  EXPECT_LE(runner().runPaced(10.0), FramePacer::kFramesAfterChange + 1);
  // Turned all the same, step by step.
  EXPECT_NEAR(picture.transform().rotation(), static_cast<float>(runtime().frameCount()) * FramePacer::kStep * turner.degreesPerSecond,
              0.05F);
}

TEST_F(FramePacerTest, AStallLongerThanTheLongestCatchUpIsLeftOut) {
  add<Idle>();
  FramePacer pacer(runtime(), 0.0);
  pacer.advance(0.1);
  const std::uint64_t before = runtime().frameCount();
  pacer.advance(60.0);  // a debugger held the game for a minute
  EXPECT_EQ(runtime().frameCount() - before, FramePacer::kMostStepsAtOnce);
  pacer.advance(60.0 + FramePacer::kStep);
  EXPECT_EQ(runtime().frameCount() - before, FramePacer::kMostStepsAtOnce + 1) << "and the steps go on from there";
}

// The browser's page can call back into the game from inside a frame (focusing an element while the
// frame tells it the reader's tree): input that comes so runs no frame of its own there.
class CallsBack : public Component {
 public:
  FramePacer* pacer = nullptr;
  double at = 0.0;
  int frames = 0;

 protected:
  void onFrame() override {
    ++frames;
    if (pacer) pacer->catchUp(at);
  }
};

TEST_F(FramePacerTest, ACallBackFromInsideAFrameRunsNoFrame) {
  FramePacer pacer(runtime(), 0.0);
  CallsBack& callsBack = add<CallsBack>();
  callsBack.pacer = &pacer;
  callsBack.at = 0.5;
  pacer.advance(FramePacer::kStepSeconds);
  EXPECT_EQ(callsBack.frames, 1);
  EXPECT_EQ(runtime().frameCount(), 1U);
}

TEST_F(FramePacerTest, APausedRunCountsNoTimeAway) {
  Counter& counter = add<Counter>(FrameDemand::followsOthers());
  runner().runPaced(1.0);
  runner().pause();
  runner().runPaced(30.0);
  runner().resume();
  runner().runPaced(1.0);
  EXPECT_EQ(counter.steps, 120);
}

}  // namespace
}  // namespace tessarine
