// The turning starburst behind the title, the title's touch that speeds it up, and the turning
// background: in the menu scene and on their own.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuStage.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiRect.h"
#include "screens/GameBackgroundEffect.h"
#include "screens/StarburstEffect.h"
#include "screens/TitleTouchHandler.h"

namespace tessarine {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

class Decorations : public testsupport::MenuStage {
 protected:
  SceneObject& starburst() { return *runtime().find("Starburst"); }
  StarburstEffect& effect() { return *starburst().get<StarburstEffect>(); }
  float turned() { return starburst().transform().rotation(); }
  Vec2 titleCentre() { return runtime().find("Title")->get<UiRect>()->screenRect().center(); }
  // How far the starburst turns in the next frame.
  float nextTurn(float frameTime = kFrame) {
    const float before = turned();
    runner->frame(frameTime);
    return turned() - before;
  }
};

TEST_F(Decorations, WithoutAPressTheStarburstTurnsAtExactlyTwoDegreesPerSecond) {
  startMenu();
  const float before = turned();
  for (int i = 0; i < 120; ++i) {
    runner->frame(kFrame);
    ASSERT_EQ(effect().rotationSpeed, 2.0F);
  }
  EXPECT_NEAR(turned() - before, 4.0F, 1e-3F);
}

TEST_F(Decorations, AHoldOnTheTitleSpeedsUpTheNextFramesTurnAndSlidingOffStopsTheRise) {
  startMenu();
  runner->pointerDown(titleCentre());
  EXPECT_FLOAT_EQ(nextTurn(), 2.0F * kFrame);                    // the press frame turns at the old speed
  EXPECT_FLOAT_EQ(nextTurn(), (2.0F + 2.0F * kFrame) * kFrame);  // the next one at the raised speed
  for (int i = 0; i < 58; ++i) runner->frame(kFrame);
  EXPECT_NEAR(effect().rotationSpeed, 4.0F, 1e-3F);  // one second held: 2 degrees per second faster

  runner->pointerMove({titleCentre().x, 5.0F});  // off the title, still held
  runner->frame(kFrame);
  EXPECT_LT(effect().rotationSpeed, 4.0F);
  runner->pointerUp({titleCentre().x, 5.0F});
  runner->runFor(1.0F);
  EXPECT_EQ(effect().rotationSpeed, 2.0F);
}

TEST_F(Decorations, TheAboutWindowStopsTheStarburstAndTheBackgroundKeepsTurning) {
  startMenu();
  SceneObject& background = *runtime().find("Background");
  SceneObject& hidden = starburst();  // no longer found by name once inactive
  const float backgroundBefore = background.transform().rotation();
  press("MoreButton");
  press("AboutButton");
  ASSERT_FALSE(hidden.activeSelf());
  const float starburstBefore = hidden.transform().rotation();
  runner->runFor(1.0F);
  EXPECT_EQ(hidden.transform().rotation(), starburstBefore);
  EXPECT_GT(background.transform().rotation(), backgroundBefore + 1.9F);
}

// Whether the turned square of the background covers every corner of the screen.
bool coversEveryCorner(const RecordedSprite& picture, float halfHeight, float aspect) {
  const float halfWidth = halfHeight * aspect;
  const float angle = -picture.rotation * 3.14159265F / 180.0F;
  for (const Vec2 corner :
       {Vec2{halfWidth, halfHeight}, Vec2{-halfWidth, halfHeight}, Vec2{halfWidth, -halfHeight}, Vec2{-halfWidth, -halfHeight}}) {
    // The corner in the picture's own turned frame.
    const float x = corner.x * std::cos(angle) - corner.y * std::sin(angle) - picture.position.x;
    const float y = corner.x * std::sin(angle) + corner.y * std::cos(angle) - picture.position.y;
    if (std::fabs(x) > picture.size.x * 0.5F || std::fabs(y) > picture.size.y * 0.5F) return false;
  }
  return true;
}

TEST_F(Decorations, TheBackgroundCoversTheWholeWindowAfterItTurnsLandscapeOrWide) {
  startMenu();
  struct Size {
    int width;
    int height;
  };
  for (const Size size : {Size{1280, 720}, Size{1920, 600}, Size{540, 960}, Size{600, 1900}}) {
    runner->platform().display.resize(size.width, size.height);
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    const float halfHeight = runner->runtime().mainCamera()->halfHeight;
    // At every angle the background passes through in 23 seconds of turning, at 2 degrees a second.
    for (int second = 0; second < 23; ++second) {
      runner->frame(1.0F);
      const RecordedSprite* picture = runner->lastFrame().sprite("Background");
      ASSERT_NE(picture, nullptr);
      ASSERT_TRUE(coversEveryCorner(*picture, halfHeight, aspect))
          << size.width << "x" << size.height << " at " << picture->rotation << " degrees";
    }
  }
}

// On their own, over long frames: the limits and the times to reach them.
class DecorationsAlone : public ::testing::Test {
 protected:
  DecorationsAlone() {
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    runner = std::make_unique<HeadlessRunner>(options);
    runner->runtime().scenes().add("S", [this](Runtime& rt) {
      SceneObject& picture = rt.createObject("Starburst");
      starburst = &picture.add<StarburstEffect>();
      background = &rt.createObject("Background").add<GameBackgroundEffect>();
    });
    runner->start("S");
  }
  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
  StarburstEffect* starburst = nullptr;
  GameBackgroundEffect* background = nullptr;
};

TEST_F(DecorationsAlone, AContinuousPressReachesFortyAfterNineteenSecondsAndReleasedFallsBackInNineAndAHalf) {
  for (int i = 0; i < 38; ++i) {
    starburst->OnPressed();
    runner->frame(0.5F);
  }
  EXPECT_EQ(starburst->rotationSpeed, 40.0F);
  starburst->OnPressed();
  runner->frame(0.5F);
  EXPECT_EQ(starburst->rotationSpeed, 40.0F);  // held at the top
  for (int i = 0; i < 19; ++i) runner->frame(0.5F);
  EXPECT_EQ(starburst->rotationSpeed, 2.0F);
}

TEST_F(DecorationsAlone, AStartingSpeedBelowTheLimitIsRaisedAfterTheFirstTurn) {
  starburst->rotationSpeed = 0.5F;
  runner->frame(1.0F);
  EXPECT_FLOAT_EQ(starburst->object().transform().rotation(), 0.5F);
  EXPECT_EQ(starburst->rotationSpeed, 2.0F);
}

TEST_F(DecorationsAlone, TheBackgroundTurnsCounterClockwiseAtItsOwnSpeed) {
  runner->frame(1.5F);
  EXPECT_FLOAT_EQ(background->object().transform().rotation(), 3.0F);
  background->rotationSpeed = -10.0F;
  runner->frame(0.5F);
  EXPECT_FLOAT_EQ(background->object().transform().rotation(), -2.0F);
}

}  // namespace
}  // namespace tessarine
