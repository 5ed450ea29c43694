// The banner service on the headless backend: one banner requested on the first frame with the test
// devices, hidden until a board starts, hidden in the menu and during pauses, and the ad unit drawn
// from the clock.
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// The service in a scene of its own; a board start is ShowBanner, the menu's first frame HideBanner.
class BannerAdvert : public ::testing::Test {
 protected:
  BannerAdvert() {
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    options.registerScenes = [](SceneCatalog& catalog) {
      catalog.add("Menu", [](Runtime& rt) { rt.createObject("AdManager").add<AdManager>(); });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start("Menu");
  }

  AdManager& ads() { return *AdManager::Instance; }
  std::vector<HeadlessAdService::Banner*>& banners() { return runner->platform().ads.banners; }
  bool visible() { return !banners().empty() && banners().back()->shown; }
  void pauseAndResume() {
    runner->pause();
    runner->resume();
    runner->frame();
  }

  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(BannerAdvert, TheFirstFrameRequestsOneHiddenBannerWithTheTwoTestDevicesInOrder) {
  EXPECT_TRUE(banners().empty());
  runner->frames(3);
  ASSERT_EQ(banners().size(), 1U);
  const HeadlessAdService::Banner& banner = *banners().front();
  EXPECT_TRUE(banner.adUnitId == AdManager::AdUnitIds[0] || banner.adUnitId == AdManager::AdUnitIds[1]) << banner.adUnitId;
  ASSERT_EQ(banner.requests.size(), 1U);
  EXPECT_EQ(banner.requests[0].testDevices, (std::vector<std::string>{"EMULATOR", std::string(AdManager::TestDevice)}));
  EXPECT_FALSE(banner.shown);
  EXPECT_TRUE(ads().hidden);
}

TEST_F(BannerAdvert, TheBuildSettingsAreTwoDistinctAdUnitsAndA32DigitTestDevice) {
  EXPECT_NE(AdManager::AdUnitIds[0], AdManager::AdUnitIds[1]);
  EXPECT_FALSE(AdManager::AdUnitIds[0].empty());
  ASSERT_EQ(AdManager::TestDevice.size(), 32U);
  EXPECT_EQ(AdManager::TestDevice.find_first_not_of("0123456789abcdefABCDEF"), std::string_view::npos);
}

TEST_F(BannerAdvert, IsNeverVisibleBeforeABoardStartsEvenAfterAPauseAndResume) {
  runner->frame();
  ads().HideBanner();  // the menu's first frame
  pauseAndResume();
  pauseAndResume();
  EXPECT_FALSE(visible());
}

TEST_F(BannerAdvert, FollowsTheScreensAndComesBackAfterAPauseOnlyDuringPlay) {
  runner->frame();
  ads().ShowBanner();  // a board starts
  EXPECT_TRUE(visible());

  runner->pause();
  EXPECT_FALSE(visible());
  EXPECT_FALSE(ads().hidden);
  runner->resume();
  EXPECT_TRUE(visible());

  ads().HideBanner();  // back in the menu
  EXPECT_FALSE(visible());
  runner->pause();
  runner->resume();
  EXPECT_FALSE(visible());

  ads().ShowBanner();  // the next board
  EXPECT_TRUE(visible());
  EXPECT_EQ(banners().size(), 1U);
}

TEST_F(BannerAdvert, ShowAndHideBeforeTheBannerExistsOnlyRecordTheWish) {
  ads().ShowBanner();
  EXPECT_FALSE(ads().hidden);
  runner->pause();
  runner->resume();
  EXPECT_TRUE(banners().empty());

  // The new banner starts hidden whatever was wished; a resume then follows the wish.
  runner->frame();
  ASSERT_EQ(banners().size(), 1U);
  EXPECT_FALSE(visible());
  pauseAndResume();
  EXPECT_TRUE(visible());

  ads().HideBanner();
  EXPECT_TRUE(ads().hidden);
  EXPECT_FALSE(visible());
}

TEST_F(BannerAdvert, ACopyFromAReloadedSceneRemovesItselfAndRequestsNothing) {
  runner->frame();
  AdManager* first = &ads();
  ads().ShowBanner();
  runner->runtime().loadScene("Menu");
  runner->frames(2);
  EXPECT_EQ(AdManager::Instance, first);
  EXPECT_EQ(runner->runtime().rootObjects().size(), 1U);
  EXPECT_EQ(banners().size(), 1U);
  EXPECT_TRUE(visible());
}

TEST_F(BannerAdvert, EachAdUnitServesAboutHalfOfTheRuns) {
  runner->frame();
  constexpr int kRuns = 200;
  int firstUnit = 0;
  for (int run = 0; run < kRuns; ++run) {
    ads().RequestBanner();  // a fresh clock-seeded draw, as at every start
    if (banners().back()->adUnitId == AdManager::AdUnitIds[0]) ++firstUnit;
  }
  // Fewer than 51 of 200 on either side happens about once in 10^12 runs.
  EXPECT_GT(firstUnit, 50);
  EXPECT_GT(kRuns - firstUnit, 50);
}

}  // namespace
}  // namespace tessarine
