#pragma once

#include <memory>

#include "platform/AdService.h"
#include "platform/Component.h"

namespace tessarine {

// Owns the one advertising banner at the top of the screen: requested once, shown while a board is
// played, hidden in the menus and during pauses. It survives every scene change.
class AdManager : public Component {
 public:
  static inline AdManager* Instance = nullptr;

  std::unique_ptr<AdBanner> bannerView;
  bool hidden = true;

  void RequestBanner();
  void ShowBanner();
  void HideBanner();

 protected:
  void onCreate() override;
  void onStart() override { RequestBanner(); }
  void onPause(bool paused) override;
  void onDestroy() override;
};

}  // namespace tessarine
