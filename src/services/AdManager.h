#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/facilities/AdService.h"
#include "platform/runtime/Component.h"

namespace tessarine {

// Owns the one advertising banner at the top of the screen: requested once, shown while a board is
// played, hidden in the menus and during pauses. It survives every scene change.
class AdManager : public Component {
 public:
  static inline AdManager* Instance = nullptr;

  // The build's ad settings: the two ad units the banner picks from (one per run) and the test device
  // that gets test adverts (TESSARINE_AD_UNIT_A, TESSARINE_AD_UNIT_B, TESSARINE_AD_TEST_DEVICE).
  static const std::array<std::string_view, 2> AdUnitIds;
  static const std::string_view TestDevice;

  std::unique_ptr<AdBanner> bannerView;
  // Whether the game wants the banner hidden; a resume follows it.
  bool hidden = true;

  // Creates the banner for one of the two ad units, drawn from the clock, loads a request with the
  // test devices and hides it at once.
  void RequestBanner();
  // Show or hide the banner (if there is one yet) and remember the wish in `hidden`.
  void ShowBanner();
  void HideBanner();

 protected:
  void onCreate() override;
  void onStart() override { RequestBanner(); }
  // A pause hides the banner without changing `hidden`; a resume shows it again unless it is hidden.
  void onPause(bool paused) override;
  void onDestroy() override;
};

}  // namespace tessarine
