#include "state/DeviceIdentifier.h"

#include <algorithm>
#include <optional>

#include "platform/storage/FileSystem.h"
#include "state/Md5.h"

namespace tessarine {

namespace {

constexpr const char* kUnreadableAddress = "00000000000000000000000000000000";

// The first line of the address file without its line break (a line ends at "\n", "\r" or "\r\n"),
// or nothing when the file cannot be read. An empty file has an empty first line.
std::optional<std::string> readFirstLine(const std::string& path) {
  if (files::isDirectory(path)) return std::nullopt;
  std::optional<std::string> text = files::readText(path);
  if (!text) return std::nullopt;
  text->resize(std::min(text->size(), text->find_first_of("\r\n")));
  return text;
}

std::string wirelessAddress(const DeviceFacilities& device) {
  std::string address = readFirstLine(device.wirelessAddressPath()).value_or(kUnreadableAddress);
  address.erase(std::remove(address.begin(), address.end(), ':'), address.end());
  return address;
}

}  // namespace

std::string generateDeviceUniqueIdentifier(bool oldBehavior, DeviceFacilities& device) {
  const TelephonyAnswer telephony = device.telephonyDeviceId();
  std::string identifier = telephony.failed ? std::string() : telephony.identifier.value_or(std::string());

  const bool useSecureSetting = (telephony.failed && !oldBehavior) || (!telephony.failed && identifier.empty() && oldBehavior);
  if (useSecureSetting) identifier = device.secureAndroidId().value_or(std::string());

  if (identifier.empty()) identifier = wirelessAddress(device);
  return getMd5Hash(identifier);
}

}  // namespace tessarine
