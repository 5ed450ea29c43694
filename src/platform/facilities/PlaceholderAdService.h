#pragma once

#include <memory>
#include <string>

#include "platform/facilities/AdService.h"

namespace tessarine {

// No ad network can be reached from the desktop, so its banners show nothing and the game keeps the top
// of the window for itself. Asked for, they become placeholders for checking the layout: a plainly marked
// bar of the smart-banner height at the top of the window, shown and hidden exactly as the game asks.
class PlaceholderAdService : public AdService {
 public:
  explicit PlaceholderAdService(bool showPlaceholder = false) : showPlaceholder_(showPlaceholder) {}

  std::unique_ptr<AdBanner> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::string emulatorMarker() const override { return "EMULATOR"; }
  bool showsBanner() const override { return showPlaceholder_; }

  // The bar to draw this frame, if any banner is shown.
  bool bannerVisible() const;
  const std::string& shownAdUnit() const;

 private:
  struct Banner;
  bool showPlaceholder_;
  Banner* banner_ = nullptr;  // the latest banner made; owned by the game's ad component
  friend struct Banner;
};

// The smart banner's height in pixels for a screen: 32, 50 or 90 density-independent pixels by the
// screen's height, with 1.5 pixels to the unit at the 540 x 960 layout size.
int smartBannerHeight(int screenWidth, int screenHeight);

}  // namespace tessarine
