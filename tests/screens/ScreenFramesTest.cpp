// The splash and the menu's pages (settings, records, the tutorial) under the paced loop: each draws
// only the frames that can look different, and never leaves on the screen a frame older than what it
// shows now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuStage.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiText.h"

namespace tessarine {
namespace {

class ScreenFrames : public testsupport::MenuStage {
 protected:
  // One step of the paced loop.
  void step() { runner->runPaced(FramePacer::kStepSeconds); }
  std::uint64_t presented() { return platform().display.framesPresented(); }

  // Whether the last frame drawn shows the named things as they are now: each label's words, each
  // picture's sprite and colour, and whether each is on the screen at all.
  bool screenIsCurrent(const std::vector<std::string>& names) {
    const FrameRecord& frame = runner->lastFrame();
    for (const std::string& name : names) {
      SceneObject* object = runtime().find(name);
      if (frame.isActive(name) != (object != nullptr)) return false;
      if (!object) continue;
      if (const UiText* label = object->get<UiText>()) {
        const std::string* shown = frame.textOf(name);
        if (!shown || *shown != label->text) return false;
      }
      if (const UiImage* picture = object->get<UiImage>()) {
        const RecordedUi* shown = frame.uiElement(name, UiDraw::Kind::Image);
        if (!shown || shown->color != picture->color || shown->sprite != picture->sprite.name()) return false;
      }
    }
    return true;
  }

  // Runs paced steps for `seconds`, counting those after which the screen showed something older.
  int staleSteps(double seconds, const std::vector<std::string>& names) {
    int stale = 0;
    for (int steps = static_cast<int>(seconds * 60.0); steps > 0; --steps) {
      step();
      if (!screenIsCurrent(names)) ++stale;
    }
    return stale;
  }

  // The menu as the paced loop runs it, with the starburst turned by the backend.
  void startPacedMenu() {
    startMenu();
    platform().display.setTurnsSteadyPicturesItself(true);
    runner->runPaced(2.0);
  }
};

TEST_F(ScreenFrames, TheSplashDrawsItsFadesButNotItsHold) {
  open("Splash");
  const std::uint64_t before = presented();
  int stale = 0;
  int steps = 0;
  for (; runtime().sceneName() == "Splash" && steps < 300; ++steps) {
    step();
    if (runtime().sceneName() == "Splash" && !screenIsCurrent({"SplashImage", "SplashCaption"})) ++stale;
  }
  EXPECT_EQ(stale, 0) << "steps after which the screen showed an older fade";
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
  EXPECT_GE(steps, 120) << "as long as at a steady 60";
  EXPECT_LE(steps, 122);
  // The fade-in's 30 frames, the fade-out's 30 and the few around the menu's arrival; not the second
  // in between, when the full picture holds.
  EXPECT_LE(presented() - before, 80U);
}

struct PageCase {
  const char* more;  // the menu's "More" first, or nothing
  const char* opener;
  const char* page;
  const char* tapped;  // pressed on the page
  const char* answer;  // what shows the press
  int flipsPerSecond;  // of the pictures the page shows
};

TEST_F(ScreenFrames, AnIdlePageDrawsNothingAndAnswersATapInTheNextFrame) {
  const PageCase cases[] = {
      {nullptr, "SettingsButton", "SettingsPage", "ReduceMotionSetting", "ReduceMotionValue", 0},
      {nullptr, "RecordsButton", "RecordsPage", "ClearRecordsButton", "ClearRecordsWindow", 0},
      {"MoreButton", "TutorialButton", "Tutorial", "TutorialNext1", "TutorialPage2", 1},
  };
  for (const PageCase& page : cases) {
    SCOPED_TRACE(page.page);
    startPacedMenu();
    if (page.more) {
      ASSERT_TRUE(runner->tapUi(page.more));
      step();
    }
    ASSERT_TRUE(runner->tapUi(page.opener));
    step();
    ASSERT_TRUE(shows(page.page));
    EXPECT_TRUE(screenIsCurrent({page.page, "MenuPanel"})) << "the page shows in the frame after the tap";
    // At rest: the frames after the tap, and none while the page waits.
    runner->runPaced(1.0);
    const std::uint64_t idle = presented();
    EXPECT_EQ(staleSteps(4.0, {page.page, page.answer}), 0);
    // Nothing of itself but its pictures' flips, each with the few frames after it.
    const int flips = 4 * page.flipsPerSecond + (page.flipsPerSecond > 0 ? 1 : 0);
    EXPECT_LE(presented() - idle, static_cast<std::uint64_t>(flips * (FramePacer::kFramesAfterChange + 1)));

    const std::string before = runtime().find(page.answer) && runtime().find(page.answer)->get<UiText>()
                                   ? runtime().find(page.answer)->get<UiText>()->text
                                   : std::string(shows(page.answer) ? "shown" : "hidden");
    ASSERT_TRUE(runner->tapUi(page.tapped));
    step();
    const UiText* label = runtime().find(page.answer) ? runtime().find(page.answer)->get<UiText>() : nullptr;
    const std::string after = label ? label->text : std::string(shows(page.answer) ? "shown" : "hidden");
    EXPECT_NE(after, before) << "the tap changed what the page shows";
    EXPECT_TRUE(screenIsCurrent({page.page, page.answer})) << "and that frame is drawn";

    runner->back();
    step();
    EXPECT_TRUE(screenIsCurrent({page.page, page.answer, "MenuPanel"})) << "the back key's answer is drawn at once";
  }
}

TEST_F(ScreenFrames, ATutorialPictureThatFlipsIsDrawnInTheStepItFlips) {
  startPacedMenu();
  ASSERT_TRUE(runner->tapUi("MoreButton"));
  step();
  ASSERT_TRUE(runner->tapUi("TutorialButton"));
  step();
  // The second page flips its picture every 0.8 s.
  ASSERT_TRUE(runner->tapUi("TutorialNext1"));
  step();
  ASSERT_TRUE(shows("TutorialPicture2"));
  const std::uint64_t before = presented();
  std::string sprite = runtime().find("TutorialPicture2")->get<UiImage>()->sprite.name();
  int flips = 0;
  int stale = 0;
  for (int steps = 0; steps < 4 * 60; ++steps) {
    step();
    const std::string now = runtime().find("TutorialPicture2")->get<UiImage>()->sprite.name();
    if (now != sprite) ++flips;
    sprite = now;
    if (!screenIsCurrent({"TutorialPicture2"})) ++stale;
  }
  EXPECT_GE(flips, 4);
  EXPECT_EQ(stale, 0) << "steps after which the screen showed the picture before";
  // The first page's picture flips on every second meanwhile, hidden: its timer runs all the same.
  const int firings = flips + 1 + 5;
  EXPECT_LE(presented() - before, static_cast<std::uint64_t>(firings * (FramePacer::kFramesAfterChange + 1)))
      << "a flip's frame and the few after it, and nothing between";
}

}  // namespace
}  // namespace tessarine
