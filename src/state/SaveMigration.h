#pragma once

#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "platform/facilities/AnalyticsSink.h"
#include "platform/storage/PreferenceStore.h"
#include "state/DeviceServices.h"
#include "state/SaveFiles.h"

namespace tessarine {

// Brings the save files of earlier releases to the current form, once per installation. The preference
// "version" says what runs:
//
// - absent (before 1.0.6): the files are copied from the phone's internal files folder, then every file
//   in the persistent data folder is re-encrypted from the device identifier it was written under to
//   the save key;
// - "1.0.6": the files are copied only;
// - anything else: nothing runs.
//
// Either way it ends by storing "1.1.0" under "version", so a file that fails its upgrade is not tried
// again. No failure is shown to the player; the log and two analytics events tell what happened. The
// pass phrases tried are built on the device at run time and never logged or stored.
class SaveMigration {
 public:
  static constexpr const char* kCopyOnlyVersion = "1.0.6";
  static constexpr const char* kCurrentVersion = "1.1.0";

  // `saves` is the persistent data folder's save files; `device` names the internal files folder and
  // builds the candidate pass phrases.
  SaveMigration(PreferenceStore& preferences, SaveFiles& saves, AnalyticsSink& analytics, Log& log, DeviceServices& device);

  void run();

 private:
  void copyFromInternalFolder();
  bool copyFile(const std::string& from, const std::string& name);
  void upgradeFiles();
  std::optional<GameData> loadUnderAnOldPassPhrase(const std::string& name);

  PreferenceStore& preferences_;
  SaveFiles& saves_;
  AnalyticsSink& analytics_;
  Log& log_;
  DeviceServices& device_;
};

}  // namespace tessarine
