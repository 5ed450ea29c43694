#pragma once

#include <string>

#include "state/DeviceFacilities.h"

namespace tessarine {

// The phone facilities that the saved progress reaches beyond the runtime: the phone's internal files
// folder, where releases before 1.1.0 could keep the save files; the runtime's own identifier of the
// device; and the answers from which the old device identifier was built. Every one serves only to
// bring the save files of old releases forward. Tests replace them all with a fake.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  // The phone's internal files folder; empty when there is none to name.
  virtual std::string internalFilesPath() = 0;
  // The runtime's own identifier of this device; empty when the machine has none.
  virtual std::string runtimeDeviceIdentifier() = 0;
  // Telephony, the secure setting and the wireless address file.
  virtual DeviceFacilities& facilities() = 0;
};

// A computer has no internal files folder apart from the game's persistent data folder, so the files
// never need copying; its device identifier is the MD5 text of the machine's identifier, so that the
// raw value is never used or shown; and it answers as a phone without telephony (DesktopDeviceFacilities).
class DesktopDeviceServices final : public DeviceServices {
 public:
  static constexpr const char* kMachineIdPath = "/etc/machine-id";

  explicit DesktopDeviceServices(std::string machineIdPath = kMachineIdPath,
                                 std::string wirelessAddressPath = DesktopDeviceFacilities::kWirelessAddressPath);

  // The persistent data folder of the running game; empty when no game runs.
  std::string internalFilesPath() override;
  // The MD5 text of the first line of the machine identifier file; empty when the file is missing,
  // unreadable or blank.
  std::string runtimeDeviceIdentifier() override;
  DeviceFacilities& facilities() override { return facilities_; }

 private:
  std::string machineIdPath_;
  DesktopDeviceFacilities facilities_;
};

}  // namespace tessarine
