// The tutorial's frame animations, the menu scene's tutorial pages, and a tutorial whose scene gives
// fewer buttons than pages.
#include "screens/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuStage.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/storage/FileSystem.h"
#include "screens/PlayImage.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/PreferenceKeys.h"

namespace tessarine {
namespace {

// A picture with a PlayImage of three frames, inside a page that the test can hide and show.
class FrameAnimation : public ::testing::Test {
 protected:
  void start(bool repeat, std::vector<std::string> frames = {"f0", "f1", "f2"}) {
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    runner = std::make_unique<HeadlessRunner>(options);
    runner->runtime().scenes().add("S", [this, repeat, frames](Runtime& rt) {
      page = &rt.createObject("Page");
      SceneObject& picture = rt.createObject("Picture", page);
      picture.add<UiRect>().stretch();
      image = &picture.add<UiImage>(frames.empty() ? Sprite{} : rt.sprite(frames.front()));
      animation = &picture.add<PlayImage>();
      for (const std::string& frame : frames) animation->tutorialSprites.push_back(rt.sprite(frame));
      animation->delay = 1.0F;
      animation->animationSpeed = 0.5F;
      animation->repeat = repeat;
    });
    runner->start("S");
    runner->frame(0.0F);  // the animation starts; its delay counts from here
  }
  std::string shown() const { return image->sprite.name(); }
  // Frames of 0.25 s until `seconds` have passed.
  void play(float seconds) {
    for (float t = 0.0F; t < seconds - 1e-4F; t += 0.25F) runner->frame(0.25F);
  }

  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
  SceneObject* page = nullptr;
  UiImage* image = nullptr;
  PlayImage* animation = nullptr;
};

TEST_F(FrameAnimation, FlipsAfterTheDelayThenEveryPeriodAndLoops) {
  start(true);
  play(0.75F);
  EXPECT_EQ(shown(), "f0");
  play(0.25F);  // 1.0 s
  EXPECT_EQ(shown(), "f1");
  EXPECT_EQ(animation->frameIndex, 1);
  play(0.5F);
  EXPECT_EQ(shown(), "f2");
  play(0.5F);
  EXPECT_EQ(shown(), "f0");
  EXPECT_EQ(animation->frameIndex, 0);
}

TEST_F(FrameAnimation, WithoutRepeatStopsOnTheLastFrame) {
  start(false);
  play(1.5F);
  EXPECT_EQ(shown(), "f2");
  play(5.0F);
  EXPECT_EQ(shown(), "f2");
  EXPECT_EQ(animation->frameIndex, 2);
}

TEST_F(FrameAnimation, KeepsItsTimerWhileHiddenAndShowingItAgainDoesNotRestartIt) {
  start(true);
  play(1.0F);
  EXPECT_EQ(shown(), "f1");
  page->setActive(false);
  play(0.5F);
  page->setActive(true);
  EXPECT_EQ(shown(), "f2");
  play(0.5F);
  EXPECT_EQ(shown(), "f0");
}

TEST_F(FrameAnimation, AnAnimationWithoutFramesKeepsItsPictureAndSaysSo) {
  start(true, {});
  play(3.0F);
  EXPECT_FALSE(image->sprite.valid());
  EXPECT_TRUE(runner->log().contains("has no frames"));
  animation->UpdateImage();
  EXPECT_EQ(animation->frameIndex, 0);
}

// ---------------------------------------------------------------------------------------------------
// The menu scene's tutorial

class TutorialPages : public testsupport::MenuStage {};

TEST_F(TutorialPages, EveryPageHasItsButtonsAndTheLastFinishesWithPlay) {
  startMenu();
  const Tutorial& pages = tutorial();
  ASSERT_EQ(pages.tutorialPages.size(), 5U);
  EXPECT_EQ(pages.skipButtons.size(), 5U);
  EXPECT_EQ(pages.nextButtons.size(), 5U);
  EXPECT_EQ(pages.backButtons.size(), 5U);
  for (SceneObject* page : pages.tutorialPages) EXPECT_FALSE(page->activeSelf()) << page->name();
  EXPECT_EQ(pages.nextButtons.back()->name(), "TutorialPlay");
  EXPECT_EQ(pages.MenuPanel, menu().MenuPanel);
}

TEST_F(TutorialPages, TheTappingAndFlowPagesAnimateTheirPictures) {
  startMenu();
  press("EasyButton");
  press("TutorialNext0");
  SceneObject& tapping = *runtime().find("TutorialPicture1");
  EXPECT_EQ(tapping.get<UiImage>()->sprite.name(), "tutorial/tap-1");
  runner->runFor(1.1F);
  EXPECT_EQ(tapping.get<UiImage>()->sprite.name(), "tutorial/tap-2");
  press("TutorialNext1");
  ASSERT_NE(runtime().find("TutorialPicture2")->get<PlayImage>(), nullptr);
  EXPECT_EQ(runtime().find("TutorialPicture2")->get<PlayImage>()->tutorialSprites.size(), 3U);
}

// The counter counts the pages the player can reach: all of them on a first visit, the inner ones alone
// when re-reading, and it is right again on the next opening in the other mode.
TEST_F(TutorialPages, TheCounterCountsThePagesThatCanBeReached) {
  startMenu();
  auto counted = [this](int page) {
    const std::string* text = runner->lastFrame().textOf("TutorialCount" + std::to_string(page));
    return text ? *text : std::string("<not drawn>");
  };

  press("MoreButton");
  press("TutorialButton");
  EXPECT_EQ(counted(1), "1 / 3");
  press("TutorialNext1");
  EXPECT_EQ(counted(2), "2 / 3");
  press("TutorialNext2");
  EXPECT_EQ(counted(3), "3 / 3");
  back();
  EXPECT_EQ(counted(2), "2 / 3");
  press("TutorialSkip2");  // CLOSE

  // Finishing the re-read stored "tutorial" = 1; a first visit is shown to a player who has not.
  preferences().setInt(PreferenceKeys::Tutorial, 0);
  press("BackButton");
  press("EasyButton");
  for (int page = 0; page < 4; ++page) {
    EXPECT_EQ(counted(page), std::to_string(page + 1) + " / 5");
    press("TutorialNext" + std::to_string(page));
  }
  EXPECT_EQ(counted(4), "5 / 5");
}

// Each page shows a picture of its own.
TEST_F(TutorialPages, EveryPageHasAPictureOfItsOwn) {
  startMenu();
  std::vector<std::string> pictures;
  for (SceneObject* page : tutorial().tutorialPages) {
    for (SceneObject* child : page->children()) {
      if (child->name().rfind("TutorialPicture", 0) == 0) pictures.push_back(child->get<UiImage>()->sprite.name());
    }
  }
  ASSERT_EQ(pictures.size(), 5U);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(files::exists(std::string(TESSARINE_SOURCE_DIR) + "/assets/sprites/" + pictures[i] + ".svg")) << pictures[i];
    for (std::size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << "pages " << i << " and " << j;
  }
}

TEST_F(TutorialPages, ItsButtonsClick) {
  startMenu();
  press("EasyButton");
  platform().sound.forget();
  press("TutorialNext0");
  press("TutorialBack1");
  EXPECT_EQ(platform().sound.playedNames(), (std::vector<std::string>{"button-click.wav", "button-click.wav"}));
}

// ---------------------------------------------------------------------------------------------------
// A scene that gives fewer buttons than pages: the tutorial changes nothing it does not have.

TEST(TutorialWithMissingButtons, PagesAndFinishesWithoutTouchingWhatIsMissing) {
  testsupport::TempDir dir;
  HeadlessOptions options;
  options.folders = dir.gameFolders();
  HeadlessRunner runner(options);
  Tutorial* tutorial = nullptr;
  SceneObject* panel = nullptr;
  runner.runtime().scenes().add("S", [&](Runtime& rt) {
    rt.createObject("GameManager").add<GameManager>();
    rt.createObject("AudioManager").add<AudioManager>();
    rt.createObject("AnalyticsManager").add<AnalyticsManager>();
    panel = &rt.createObject("MenuPanel");
    SceneObject& root = rt.createObject("Tutorial");
    tutorial = &root.add<Tutorial>();
    tutorial->MenuPanel = panel;
    for (int i = 0; i < 3; ++i) {
      SceneObject& page = rt.createObject("Page" + std::to_string(i), &root);
      page.setActive(false);
      tutorial->tutorialPages.push_back(&page);
    }
    root.setActive(false);
  });
  runner.start("S");
  runner.frame();
  tutorial->object().setActive(true);  // re-reading: no difficulty chosen
  EXPECT_EQ(tutorial->pageIndex, 1);
  tutorial->Next();  // page 1 is the last inner page of three
  tutorial->Back();
  EXPECT_EQ(tutorial->pageIndex, 1);
  tutorial->FinishTutorial();
  EXPECT_FALSE(tutorial->object().activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(runner.runtime().preferences().getInt(PreferenceKeys::Tutorial), 1);
}

}  // namespace
}  // namespace tessarine
