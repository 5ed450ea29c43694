#include "services/AdManager.h"

#include <string>

#include "platform/base/ClockRandom.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "services/AdSettings.h"

namespace tessarine {

const std::array<std::string_view, 2> AdManager::AdUnitIds = {adsettings::kAdUnitA, adsettings::kAdUnitB};
const std::string_view AdManager::TestDevice = adsettings::kTestDevice;

// The first banner service becomes Instance and keeps its object across scene changes; a later copy
// removes its own object at once and does nothing else.
void AdManager::onCreate() {
  if (Instance && Instance != this) {
    object().destroy();
    return;
  }
  Instance = this;
  object().keepAcrossSceneChanges();
}

void AdManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdManager::RequestBanner() {
  // A fresh clock-seeded draw each run, so each ad unit serves about half of the runs.
  ClockRandom random;
  const std::string_view adUnit = AdUnitIds[static_cast<std::size_t>(random.below(static_cast<int>(AdUnitIds.size())))];

  AdService& ads = runtime().ads();
  bannerView = ads.createBanner(std::string(adUnit), AdSize::SmartBanner, AdPosition::Top);
  if (!bannerView) return;
  AdRequest request;
  request.testDevices = {ads.emulatorMarker(), std::string(TestDevice)};
  bannerView->load(request);
  // Loaded but not shown: only a board start (or a resume during play) shows it.
  bannerView->hide();
}

void AdManager::ShowBanner() {
  if (bannerView) bannerView->show();
  hidden = false;
}

void AdManager::HideBanner() {
  if (bannerView) bannerView->hide();
  hidden = true;
}

void AdManager::onPause(bool paused) {
  if (!bannerView) return;
  if (paused) {
    bannerView->hide();
  } else if (!hidden) {
    bannerView->show();
  }
}

}  // namespace tessarine
