// The Utilities operations of the saved progress: save files, the cipher, the stream copy, the internal
// files folder and the device identifiers.
#include "state/Utilities.h"

#include "platform/runtime/Runtime.h"
#include "state/DeviceIdentifier.h"
#include "state/DeviceServices.h"
#include "state/Md5.h"
#include "state/RC4.h"
#include "state/SaveFiles.h"
#include "state/StreamCopy.h"

namespace tessarine {

namespace {

// The save files of the running game; absent while no game runs or it has no persistent data folder
// (a game kept in memory), so that nothing is ever written beside the root of the file system.
std::optional<SaveFiles> saveFilesOfRunningGame() {
  Runtime* runtime = Runtime::current();
  if (!runtime || runtime->folders().persistentData.empty()) return std::nullopt;
  return SaveFiles(runtime->folders().persistentData, runtime->log());
}

DeviceServices* g_deviceServices = nullptr;

}  // namespace

bool Utilities::SaveData(const GameData* data, const std::string& name) {
  std::optional<SaveFiles> saves = saveFilesOfRunningGame();
  return saves && saves->SaveData(data, name);
}

bool Utilities::SaveData(const GameData* data, const std::string& name, const std::string& key) {
  std::optional<SaveFiles> saves = saveFilesOfRunningGame();
  return saves && saves->SaveData(data, name, key);
}

std::optional<GameData> Utilities::LoadData(const std::string& name) {
  std::optional<SaveFiles> saves = saveFilesOfRunningGame();
  return saves ? saves->LoadData(name) : std::nullopt;
}

std::optional<GameData> Utilities::LoadData(const std::string& name, const std::string& key) {
  std::optional<SaveFiles> saves = saveFilesOfRunningGame();
  return saves ? saves->LoadData(name, key) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Utilities::RC4(std::string_view pwd, std::span<const std::uint8_t> data) {
  return ::tessarine::RC4(pwd, data);
}

std::int64_t Utilities::CopyTo(std::istream& source, std::ostream& destination) { return ::tessarine::CopyTo(source, destination); }

std::string Utilities::GetInternalPath() { return deviceServices().internalFilesPath(); }

std::string Utilities::generateDeviceUniqueIdentifier(bool oldBehavior) {
  return ::tessarine::generateDeviceUniqueIdentifier(oldBehavior, deviceServices().facilities());
}

std::string Utilities::getMd5Hash(std::string_view input) { return ::tessarine::getMd5Hash(input); }

DeviceServices& Utilities::deviceServices() {
  static DesktopDeviceServices desktop;
  return g_deviceServices ? *g_deviceServices : desktop;
}

void Utilities::setDeviceServices(DeviceServices* services) { g_deviceServices = services; }

}  // namespace tessarine
