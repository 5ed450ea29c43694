// The real menu and an idle Hard board under the paced loop: it draws only the frames that can look
// different, and what the game counts (the level's time, the clock on the screen, the turning
// pictures) comes out exactly as at a steady 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "board/Tile.h"
#include "platform/headless/FrameRecord.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/UiText.h"
#include "state/GameManager.h"
#include "support/GameScreenStage.h"

namespace tessarine {
namespace {

using testsupport::GameScreenStage;

float angleOf(HeadlessRunner& runner, const std::string& name) {
  SceneObject* object = runner.runtime().find(name);
  return object ? object->transform().rotation() : -1.0F;
}

std::string textOf(HeadlessRunner& runner, const std::string& name) {
  SceneObject* object = runner.runtime().find(name);
  const UiText* text = object ? object->get<UiText>() : nullptr;
  return text ? text->text : "";
}

// What the game counted, and what it drew.
struct Outcome {
  std::uint64_t steps = 0;
  float levelTime = 0.0F;
  std::string statsLine;
  float background = 0.0F;
  float starburst = 0.0F;
  int drawn = 0;
};

// The stage's runner after its steps (the game's services are one per process, so that one stage
// plays at a time).
Outcome outcomeOf(GameScreenStage& stage, std::uint64_t before, int drawn) {
  Outcome outcome;
  outcome.steps = stage.runner->runtime().frameCount() - before;
  outcome.levelTime = stage.board() ? stage.board()->timeTaken : -1.0F;
  outcome.statsLine = textOf(*stage.runner, "Stats Line");
  outcome.background = angleOf(*stage.runner, "Background");
  outcome.starburst = angleOf(*stage.runner, "Starburst");
  outcome.drawn = drawn;
  return outcome;
}

// `seconds` untouched on the menu or a Hard board under the paced loop.
Outcome paced(bool onTheBoard, double seconds, bool backendTurnsPictures) {
  GameScreenStage stage;
  stage.runner->platform().display.setTurnsSteadyPicturesItself(backendTurnsPictures);
  if (onTheBoard) stage.enter("Hard");
  const std::uint64_t before = stage.runner->runtime().frameCount();
  const int drawn = stage.runner->runPaced(seconds);
  return outcomeOf(stage, before, drawn);
}

// The same number of plain frames, each drawn.
Outcome steady(bool onTheBoard, std::uint64_t steps) {
  GameScreenStage stage;
  if (onTheBoard) stage.enter("Hard");
  const std::uint64_t before = stage.runner->runtime().frameCount();
  stage.runner->frames(static_cast<int>(steps));
  return outcomeOf(stage, before, static_cast<int>(steps));
}

TEST(IdleFrames, AMinuteOnAnIdleBoardCountsAsAtASteady60) {
  for (const bool backendTurnsPictures : {false, true}) {
    SCOPED_TRACE(backendTurnsPictures ? "the backend turns the background" : "the game draws each turn");
    const Outcome minute = paced(true, 60.0, backendTurnsPictures);
    const Outcome plain = steady(true, minute.steps);
    EXPECT_EQ(minute.steps, 3600U);
    EXPECT_EQ(minute.levelTime, plain.levelTime);
    EXPECT_GE(minute.levelTime, 59.9F);
    EXPECT_EQ(minute.statsLine, plain.statsLine);
    EXPECT_EQ(minute.background, plain.background);
  }
}

TEST(IdleFrames, AnIdleBoardDrawsTheClocksSecondsAndTheBackgroundsTurnOnly) {
  // Where the backend turns the background, the clock's second is all that shows: a frame for it and
  // the few after, once a second.
  EXPECT_LE(paced(true, 60.0, true).drawn, 60 * (FramePacer::kFramesAfterChange + 2));
  // Where the game draws each turn: about 19 frames a second for 2 degrees, a pixel at a time at the
  // screen's corner, and the clock's.
  const int drawn = paced(true, 60.0, false).drawn;
  EXPECT_LE(drawn, 60 * 25);
  EXPECT_GE(drawn, 60 * 13);
}

TEST(IdleFrames, TheMenusStarburstTurnsAsAtASteady60WhileTheLoopSleeps) {
  const Outcome menu = paced(false, 30.0, true);
  const Outcome plain = steady(false, menu.steps);
  EXPECT_LE(menu.drawn, FramePacer::kFramesAfterChange + 1);
  EXPECT_EQ(menu.starburst, plain.starburst);
  EXPECT_GT(menu.starburst, 50.0F);
}

TEST(IdleFrames, AFrameDrawnWhileTheClockShowsItsNextSecondShowsIt) {
  GameScreenStage stage;
  stage.runner->platform().display.setTurnsSteadyPicturesItself(true);
  stage.enter("Hard");
  stage.runner->runPaced(5.5);
  // The last frame drawn, not only the label's text: a sleeping loop drew the second when it came.
  const std::string* shown = stage.runner->lastFrame().textOf("Stats Line");
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->find("0:05"), std::string::npos) << *shown;
}

TEST(IdleFrames, EachSecondOfTheStatsLineIsDrawnInTheStepItComesAndAlone) {
  GameScreenStage stage;
  stage.runner->platform().display.setTurnsSteadyPicturesItself(true);
  stage.enter("Hard");
  stage.runner->runPaced(2.5);
  const std::uint64_t presented = stage.runner->platform().display.framesPresented();
  int changes = 0;
  int stale = 0;
  std::string label = textOf(*stage.runner, "Stats Line");
  for (int step = 0; step < 600; ++step) {
    stage.runner->runPaced(FramePacer::kStepSeconds);
    const std::string now = textOf(*stage.runner, "Stats Line");
    if (now != label) ++changes;
    label = now;
    // What the screen shows after every step: the label as it stands, never the second before.
    const std::string* shown = stage.runner->lastFrame().textOf("Stats Line");
    if (!shown || *shown != label) ++stale;
  }
  EXPECT_EQ(changes, 10);
  EXPECT_EQ(stale, 0) << "steps after which the screen showed an older stats line";
  EXPECT_EQ(stage.runner->platform().display.framesPresented() - presented, static_cast<std::uint64_t>(changes))
      << "a frame for each second, and none else";
}

TEST(IdleFrames, TheSleepingLoopWakesInTheStepThatShowsTheStatsLinesNextSecond) {
  GameScreenStage stage;
  stage.runner->platform().display.setTurnsSteadyPicturesItself(true);
  stage.enter("Hard");
  stage.runner->runPaced(2.5);
  // The loop as the backends run it, asleep between its wakes.
  FramePacer pacer(stage.runner->runtime(), 0.0);
  int seconds = 0;
  for (int wakes = 0; wakes < 20 && seconds < 5; ++wakes) {
    const double wake = pacer.nextWake();
    const std::string before = textOf(*stage.runner, "Stats Line");
    pacer.advance(wake - FramePacer::kStepSeconds / 2.0);
    ASSERT_EQ(textOf(*stage.runner, "Stats Line"), before) << "the second came in a step before the wake";
    pacer.advance(wake);
    const std::string after = textOf(*stage.runner, "Stats Line");
    if (after == before) continue;
    ++seconds;
    const std::string* shown = stage.runner->lastFrame().textOf("Stats Line");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, after);
  }
  EXPECT_EQ(seconds, 5);
}

TEST(IdleFrames, ATapAfterALongIdleIsAnsweredInTheFrameThatFollowsIt) {
  GameScreenStage stage;
  stage.runner->platform().display.setTurnsSteadyPicturesItself(true);
  stage.enter("Hard");
  stage.runner->runPaced(20.0);
  Tile& piece = *stage.board()->tile(3, 4);
  const std::int32_t rotation = piece.rotation;
  const std::uint64_t before = stage.runner->runtime().frameCount();
  const std::uint64_t presented = stage.runner->platform().display.framesPresented();
  stage.runner->tapObject(piece.object());
  stage.runner->runPaced(FramePacer::kStepSeconds);
  EXPECT_EQ(stage.runner->runtime().frameCount(), before + 1);
  EXPECT_NE(piece.rotation, rotation);
  EXPECT_EQ(stage.runner->platform().display.framesPresented(), presented + 1) << "that frame is drawn";
}

// What a display that counts the seconds itself shows of a label at frame time `time`: the digit it was
// told of goes up by one at its time and each second after, up to 9.
std::string countedText(const RecordedUi& label, double time) {
  std::string text = label.text;
  if (!label.counting || label.counting->at >= text.size()) return text;
  const CountingDigit& count = *label.counting;
  const double halfStep = FramePacer::kStepSeconds / 2.0;
  const int counted = time + halfStep < count.nextAt ? 0 : 1 + static_cast<int>((time + halfStep - count.nextAt) / 1.0);
  text[count.at] = static_cast<char>(std::min('9', static_cast<char>(text[count.at] + std::min(counted, 9))));
  return text;
}

const RecordedUi* labelNamed(const FrameRecord& frame, const std::string& name) {
  for (const RecordedUi& element : frame.ui) {
    if (element.object == name) return &element;
  }
  return nullptr;
}

// A Hard board idle for a while on a display that turns the background and counts the seconds itself,
// as the browser's does.
void enterOnACountingDisplay(GameScreenStage& stage) {
  HeadlessDisplay& display = stage.runner->platform().display;
  display.setTurnsSteadyPicturesItself(true);
  display.setCountsSecondsItself(true);
  stage.enter("Hard");
  stage.runner->runPaced(2.5);
}

TEST(IdleFrames, ADisplayThatCountsTheSecondsItselfIsDrawnOnlyWhenTheTensChange) {
  GameScreenStage stage;
  enterOnACountingDisplay(stage);
  const HeadlessDisplay& display = stage.runner->platform().display;
  const std::uint64_t presented = display.framesPresented();
  int changes = 0;
  int tens = 0;
  int stale = 0;
  int mistimed = 0;
  std::uint64_t drawn = presented;
  std::optional<double> toldNextAt;
  std::string label = textOf(*stage.runner, "Stats Line");
  for (int step = 0; step < 25 * 60; ++step) {
    stage.runner->runPaced(FramePacer::kStepSeconds);
    const double time = stage.runner->runtime().time();
    const std::string now = textOf(*stage.runner, "Stats Line");
    if (now != label) {
      ++changes;
      if (now[now.find(':') + 1] != label[label.find(':') + 1]) ++tens;
      // The first second after a frame drawn comes in the very step the frame said.
      if (toldNextAt && std::abs(*toldNextAt - time) > FramePacer::kStepSeconds / 2.0) ++mistimed;
      toldNextAt.reset();
    }
    label = now;
    const RecordedUi* shown = labelNamed(stage.runner->lastFrame(), "Stats Line");
    ASSERT_NE(shown, nullptr);
    if (display.framesPresented() != drawn) {
      drawn = display.framesPresented();
      toldNextAt = shown->counting ? std::optional<double>(shown->counting->nextAt) : std::nullopt;
    }
    // What the display shows after every step, counting from the last frame drawn: the label as it
    // stands. The later seconds may come a step early or late by the display's count, whose seconds
    // are even where the board adds float steps.
    const double oneStep = FramePacer::kStepSeconds;
    if (countedText(*shown, time) != label && countedText(*shown, time - oneStep) != label &&
        countedText(*shown, time + oneStep) != label) {
      ++stale;
    }
  }
  EXPECT_EQ(changes, 25);
  EXPECT_EQ(tens, 2);
  EXPECT_EQ(mistimed, 0) << "first seconds after a frame drawn that came in another step than it said";
  EXPECT_EQ(stale, 0) << "steps after which the display would show another second than the label's";
  EXPECT_EQ(display.framesPresented() - presented, static_cast<std::uint64_t>(tens)) << "a frame for each ten seconds, and none else";
}

TEST(IdleFrames, AStoppedClockIsNotCounted) {
  GameScreenStage stage;
  enterOnACountingDisplay(stage);
  const RecordedUi* running = labelNamed(stage.runner->lastFrame(), "Stats Line");
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(running->counting.has_value());
  GameManager::Instance->disabled = true;
  stage.runner->frames(2);
  const RecordedUi* stopped = labelNamed(stage.runner->lastFrame(), "Stats Line");
  ASSERT_NE(stopped, nullptr);
  EXPECT_FALSE(stopped->counting.has_value());
  GameManager::Instance->disabled = false;
  stage.runner->frames(2);
  EXPECT_TRUE(labelNamed(stage.runner->lastFrame(), "Stats Line")->counting.has_value());
}

}  // namespace
}  // namespace tessarine
