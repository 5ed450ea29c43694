// The splash in its real scene: the fade in, the hold, the fade out, and the menu after it.
#include "screens/Splash.h"

#include <gtest/gtest.h>

#include <string>

#include "MenuStage.h"
#include "platform/runtime/UiImage.h"
#include "scenes/AllScenes.h"

namespace tessarine {
namespace {

class SplashTest : public testsupport::MenuStage {
 protected:
  Color tint() { return colorOf<UiImage>("SplashImage"); }
  Color captionColor() { return colorOf<UiText>("SplashCaption"); }
  static Color grey(float level) { return {level, level, level, level}; }

 private:
  // The colour of the named object's picture or label. A missing one fails the test and gives a colour
  // no fade ever reaches, rather than ending the whole test program.
  template <typename Part>
  Color colorOf(const std::string& name) {
    SceneObject* object = runtime().find(name);
    Part* part = object ? object->get<Part>() : nullptr;
    if (!part) {
      ADD_FAILURE() << name << (object ? " has no such component" : " is not in the scene");
      return {-1.0F, -1.0F, -1.0F, -1.0F};
    }
    return part->color;
  }
};

TEST_F(SplashTest, ThePictureIsInvisibleBeforeTheFirstFrame) {
  open("Splash");
  EXPECT_EQ(tint(), Color::clear());
  EXPECT_EQ(captionColor(), Color::clear());
}

TEST_F(SplashTest, FadesInHoldsThroughOneAndAHalfSecondsAndFadesOut) {
  open("Splash");
  runner->frame(0.25F);
  EXPECT_EQ(tint(), grey(0.5F));
  EXPECT_EQ(captionColor(), grey(0.5F));
  runner->frame(0.25F);
  EXPECT_EQ(tint(), Color::white());
  runner->frame(1.0F);  // exactly 1.5: still the full picture
  EXPECT_EQ(tint(), Color::white());
  runner->frame(0.25F);
  EXPECT_EQ(tint(), grey(0.5F));
  runner->frame(0.25F);  // exactly 2.0: gone, but the menu waits for a frame above 2.0
  EXPECT_EQ(tint(), Color::clear());
  EXPECT_EQ(runtime().sceneName(), "Splash");
  runner->frame(0.01F);
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
}

TEST_F(SplashTest, OneLongFramePastTwoSecondsLoadsTheMenuAtOnce) {
  open("Splash");
  runner->frame(2.5F);
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
}

TEST_F(SplashTest, LastsALittleOverTwoSecondsAtSixtyFramesPerSecond) {
  open("Splash");
  int frames = 0;
  while (runtime().sceneName() == "Splash" && frames < 1000) {
    runner->frame(1.0F / 60.0F);
    ++frames;
  }
  EXPECT_EQ(runtime().sceneName(), "MainMenu");
  EXPECT_GE(frames, 120);
  EXPECT_LE(frames, 122);
}

// The application opens on the splash, whose services the menu finds on its first frame.
TEST(Application, OpensOnTheSplashAndReachesTheMenu) {
  testsupport::TempDir dir;
  HeadlessOptions options;
  options.folders = {dir.subdirectory("data"), dir.subdirectory("cache"), std::string(TESSARINE_SOURCE_DIR) + "/assets"};
  options.registerScenes = registerAllScenes;
  HeadlessRunner runner(options);
  runner.start(firstSceneName());
  EXPECT_EQ(runner.runtime().sceneName(), "Splash");
  runner.runFor(2.2F);
  EXPECT_EQ(runner.runtime().sceneName(), "MainMenu");
  EXPECT_NE(runner.runtime().find("EasyButton"), nullptr);
}

}  // namespace
}  // namespace tessarine
