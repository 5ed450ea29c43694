#pragma once

#include <optional>
#include <string>

namespace tessarine {

// What the phone's telephony service answered when asked for the device identifier.
struct TelephonyAnswer {
  bool failed = false;                    // the call raised an error (a device without telephony)
  std::optional<std::string> identifier;  // absent when the service answered null
};

// The phone facilities from which the device identifier of old releases was built. The game reaches
// them through the runtime's bridge to the phone's framework; tests drive every answer with a fake.
class DeviceFacilities {
 public:
  virtual ~DeviceFacilities() = default;

  // The telephony service's device identifier.
  virtual TelephonyAnswer telephonyDeviceId() = 0;
  // The secure setting "ANDROID_ID"; absent when the framework answers null.
  virtual std::optional<std::string> secureAndroidId() = 0;
  // The text file whose first line is the wireless interface's hardware address.
  virtual std::string wirelessAddressPath() const = 0;
};

// A computer answers as a phone without those facilities would: the telephony call fails, the secure
// setting is empty, and the address file is read where it exists.
class DesktopDeviceFacilities final : public DeviceFacilities {
 public:
  static constexpr const char* kWirelessAddressPath = "/sys/class/net/wlan0/address";

  explicit DesktopDeviceFacilities(std::string wirelessAddressPath = kWirelessAddressPath);

  TelephonyAnswer telephonyDeviceId() override;
  std::optional<std::string> secureAndroidId() override;
  std::string wirelessAddressPath() const override;

 private:
  std::string wirelessAddressPath_;
};

}  // namespace tessarine
