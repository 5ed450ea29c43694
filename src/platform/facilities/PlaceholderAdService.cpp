/*
 * Tracks whether the newest banner is shown and works out the height of a smart banner. The caller
 * owns each banner while the service keeps a plain pointer to the latest, so the service must
 * outlive its banners.
 */
#include "platform/facilities/PlaceholderAdService.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

struct PlaceholderAdService::Banner : AdBanner {
  explicit Banner(PlaceholderAdService& owner, std::string unit) : service(owner), adUnitId(std::move(unit)) {}
  ~Banner() override {
    // Destroying an older banner leaves the pointer to a newer one alone.
    if (service.banner_ == this) service.banner_ = nullptr;
  }
  void load(const AdRequest&) override {}
  void show() override { shown = true; }
  void hide() override { shown = false; }
  bool visible() const override { return shown; }

  PlaceholderAdService& service;
  std::string adUnitId;
  bool shown = false;
};

std::unique_ptr<AdBanner> PlaceholderAdService::createBanner(const std::string& adUnitId, AdSize, AdPosition) {
  auto banner = std::make_unique<Banner>(*this, adUnitId);
  banner_ = banner.get();
  return banner;
}

bool PlaceholderAdService::bannerVisible() const { return showPlaceholder_ && banner_ && banner_->shown; }

const std::string& PlaceholderAdService::shownAdUnit() const {
  static const std::string none;
  return banner_ ? banner_->adUnitId : none;
}

int smartBannerHeight(int screenWidth, int screenHeight) {
  // For 1080 x 1920 the scale is 2, giving 3 pixels per unit and 640 units of height, so 50 units
  // or 150 pixels.
  const float scale = std::min(static_cast<float>(screenWidth) / 540.0F, static_cast<float>(screenHeight) / 960.0F);
  // The lower bound keeps the next division from dividing by zero on an empty screen.
  const float pixelsPerUnit = std::max(0.1F, 1.5F * scale);
  const float heightInUnits = static_cast<float>(screenHeight) / pixelsPerUnit;
  const float units = heightInUnits <= 400.0F ? 32.0F : heightInUnits <= 720.0F ? 50.0F : 90.0F;
  return static_cast<int>(std::lround(units * pixelsPerUnit));
}

}  // namespace tessarine
