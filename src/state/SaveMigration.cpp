#include "state/SaveMigration.h"

#include <functional>
#include <vector>

#include "platform/storage/FileSystem.h"
#include "state/DeviceIdentifier.h"
#include "state/PreferenceKeys.h"
#include "state/SaveFileNames.h"

namespace tessarine {

SaveMigration::SaveMigration(PreferenceStore& preferences, SaveFiles& saves, AnalyticsSink& analytics, Log& log, DeviceServices& device)
    : preferences_(preferences), saves_(saves), analytics_(analytics), log_(log), device_(device) {}

void SaveMigration::run() {
  const bool versionKnown = preferences_.hasKey(PreferenceKeys::Version);
  const std::string version = preferences_.getString(PreferenceKeys::Version);
  // A game without a persistent data folder keeps nothing on disk, so there is nothing to bring forward.
  if (!saves_.directory().empty()) {
    if (!versionKnown || version == kCopyOnlyVersion) copyFromInternalFolder();
    if (!versionKnown) upgradeFiles();
  }
  preferences_.setString(PreferenceKeys::Version, kCurrentVersion);
}

// On some phones the internal files folder is the persistent data folder itself; then there is nothing
// to copy. The originals stay where they are.
void SaveMigration::copyFromInternalFolder() {
  const std::string internalFolder = device_.internalFilesPath();
  if (internalFolder.empty() || internalFolder == saves_.directory()) return;
  for (const char* name : SaveFileNames::All) {
    const std::string from = files::join(internalFolder, name);
    if (!files::exists(from)) continue;
    if (!copyFile(from, name)) continue;
    log_.info(std::string("Migrated save file: ") + name);
    analytics_.send("SaveGameMigrating", {});
  }
}

// Byte for byte: the copy keeps whatever encryption the original had. A copy that cannot be read or
// written is reported and leaves the persistent folder's file as it was.
bool SaveMigration::copyFile(const std::string& from, const std::string& name) {
  const std::optional<files::Bytes> bytes = files::readAll(from);
  if (!bytes || !files::writeAtomically(files::join(saves_.directory(), name), *bytes)) {
    log_.warning(std::string("Couldn't copy: ") + name);
    return false;
  }
  return true;
}

void SaveMigration::upgradeFiles() {
  for (const char* name : SaveFileNames::All) {
    if (!files::exists(files::join(saves_.directory(), name))) continue;
    const std::optional<GameData> record = loadUnderAnOldPassPhrase(name);
    // Rewritten under the save key; a record that cannot be written back counts as a failed upgrade,
    // and the file keeps its old encryption.
    const bool upgraded = record && saves_.SaveData(&*record, name);
    if (upgraded) {
      log_.info(std::string("sucessfully upgraded save file: ") + name);
    } else {
      log_.warning(std::string("Failed upgrading save file: ") + name);
    }
    analytics_.send("SaveGameUpgrading", {{"success", upgraded}});
  }
}

// The oldest releases encrypted the files under one of three identifiers of the device, tried in the
// order of their likelihood. Each is built only when the one before it failed; every failure logs the
// usual "Failed to load" line.
std::optional<GameData> SaveMigration::loadUnderAnOldPassPhrase(const std::string& name) {
  const std::vector<std::function<std::string()>> candidates = {
      [this] { return device_.runtimeDeviceIdentifier(); },
      [this] { return generateDeviceUniqueIdentifier(true, device_.facilities()); },
      [this] { return generateDeviceUniqueIdentifier(false, device_.facilities()); },
  };
  for (const auto& candidate : candidates) {
    if (std::optional<GameData> record = saves_.LoadData(name, candidate())) return record;
  }
  return std::nullopt;
}

}  // namespace tessarine
