#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tessarine {

enum class AdSize { SmartBanner };
enum class AdPosition { Top };

struct AdRequest {
  std::vector<std::string> testDevices;
};

// One banner of the ad service. It shows nothing until it is shown, and the game never learns whether
// an advert loaded.
class AdBanner {
 public:
  virtual ~AdBanner() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool visible() const = 0;
};

// The mobile ad service: makes banners for an ad unit. The emulator marker is the service's name for
// "every emulator" among the test devices.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual std::unique_ptr<AdBanner> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::string emulatorMarker() const = 0;
  // Whether this platform's banners appear on the screen at all. Where none can (no ad network), the game
  // keeps the band at the top of the screen for itself; the banner is still requested, shown and hidden.
  virtual bool showsBanner() const { return true; }
};

}  // namespace tessarine
