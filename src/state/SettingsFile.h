#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "state/Settings.h"

namespace tessarine {

class Log;

// The settings file, "settings.json" in the data folder: one JSON object holding the settings the player
// has chosen, {"animate turns": true, "colours": "high contrast", ...}. Keys it does not know (from a
// later version of the game) are kept as they are when it is written again. Every write replaces the
// file atomically. A file that is not such an object (damaged, not a file, larger than 1 MiB) is moved
// aside as "settings.json.unreadable" (older ones shift to ".1", ".2") and the defaults apply; a value
// that does not fit its key is left out with a log line, and the others still count.
class SettingsFile {
 public:
  static constexpr const char* kFileName = "settings.json";

  // An empty folder keeps the settings in memory only.
  SettingsFile(const std::string& dataFolder, Log& log);

  const SettingsChoices& choices() const { return choices_; }
  // Stores the choices and writes the file; false when it could not be written (the log says why).
  bool store(const SettingsChoices& choices);
  const std::string& path() const { return path_; }

 private:
  void load();
  void readChoices();
  void keepUnreadableFileAside(const std::string& reason);

  std::string path_;
  Log& log_;
  SettingsChoices choices_;
  nlohmann::json document_ = nlohmann::json::object();
  bool unreadableFileInPlace_ = false;
};

}  // namespace tessarine
