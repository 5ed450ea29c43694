/*
 * Gives fixed answers that hold no telephony or secure-setting text, so both variants of
 * generateDeviceUniqueIdentifier end at the address file whose path is kept here.
 */
#include "state/DeviceFacilities.h"

#include <utility>

namespace tessarine {

DesktopDeviceFacilities::DesktopDeviceFacilities(std::string wirelessAddressPath) : wirelessAddressPath_(std::move(wirelessAddressPath)) {}

TelephonyAnswer DesktopDeviceFacilities::telephonyDeviceId() { return {.failed = true, .identifier = std::nullopt}; }

std::optional<std::string> DesktopDeviceFacilities::secureAndroidId() { return std::string(); }

std::string DesktopDeviceFacilities::wirelessAddressPath() const { return wirelessAddressPath_; }

}  // namespace tessarine
