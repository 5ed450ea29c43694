#pragma once

#include <optional>
#include <string>

#include "state/DeviceFacilities.h"
#include "state/DeviceServices.h"
#include "state/Md5.h"

namespace tessarine::testsupport {

// A phone whose every answer the test chooses: by default a phone without telephony whose secure
// setting and address file give known identifiers, with its own internal files folder.
class FakeDeviceServices final : public DeviceServices, public DeviceFacilities {
 public:
  std::string internalFolder;
  std::string runtimeIdentifier = getMd5Hash("runtime device 7");
  TelephonyAnswer telephony{.failed = true, .identifier = std::nullopt};
  std::optional<std::string> androidId = "9774d56d682e549c";
  std::string addressPath = "/nonexistent/tessarine/address";  // unreadable: 32 zeros

  // The three pass phrases of the oldest save files, in the order the migration tries them.
  std::string runtimePassPhrase() const { return runtimeIdentifier; }
  std::string oldVariantPassPhrase() const { return getMd5Hash("00000000000000000000000000000000"); }
  std::string newVariantPassPhrase() const { return getMd5Hash(*androidId); }

  std::string internalFilesPath() override { return internalFolder; }
  std::string runtimeDeviceIdentifier() override { return runtimeIdentifier; }
  DeviceFacilities& facilities() override { return *this; }

  TelephonyAnswer telephonyDeviceId() override { return telephony; }
  std::optional<std::string> secureAndroidId() override { return androidId; }
  std::string wirelessAddressPath() const override { return addressPath; }
};

}  // namespace tessarine::testsupport
