// The desktop's ad service: no ad network, so by default its banners draw nothing and the game keeps the
// top of the window; asked for, the marked placeholder bar follows show and hide exactly. Either way the
// banner takes the game's requests, shows and hides as a phone's would.
#include "platform/facilities/PlaceholderAdService.h"

#include <gtest/gtest.h>

namespace tessarine {
namespace {

TEST(PlaceholderAdService, WithoutThePlaceholderTheBannerFollowsTheGameButNothingIsDrawn) {
  PlaceholderAdService ads;
  EXPECT_FALSE(ads.showsBanner());
  auto banner = ads.createBanner("unit-a", AdSize::SmartBanner, AdPosition::Top);
  ASSERT_NE(banner, nullptr);
  banner->load(AdRequest{{"EMULATOR"}});
  banner->show();
  EXPECT_TRUE(banner->visible());
  EXPECT_FALSE(ads.bannerVisible()) << "no bar over the game screen";
  banner->hide();
  EXPECT_FALSE(banner->visible());
}

TEST(PlaceholderAdService, AskedForThePlaceholderBarShowsExactlyWhileTheBannerIsShown) {
  PlaceholderAdService ads(/*showPlaceholder=*/true);
  EXPECT_TRUE(ads.showsBanner());
  EXPECT_FALSE(ads.bannerVisible());
  auto banner = ads.createBanner("unit-b", AdSize::SmartBanner, AdPosition::Top);
  EXPECT_FALSE(ads.bannerVisible()) << "made hidden";
  banner->show();
  EXPECT_TRUE(ads.bannerVisible());
  EXPECT_EQ(ads.shownAdUnit(), "unit-b");
  banner->hide();
  EXPECT_FALSE(ads.bannerVisible());
  banner->show();
  banner.reset();
  EXPECT_FALSE(ads.bannerVisible()) << "a destroyed banner leaves no bar behind";
}

}  // namespace
}  // namespace tessarine
