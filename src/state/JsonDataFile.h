#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace tessarine {

// A small JSON file of the game's own in the data folder (the records, the daily board's progress).
// Writes are atomic, so a crash leaves the old content or the new one. A file that cannot be used is
// never lost: it is moved aside as name + ".unreadable" (the newest three kept) with a log line, and
// the game goes on as if there were none.
class JsonDataFile {
 public:
  JsonDataFile(std::string folder, std::string name, Log& log);

  // The file's JSON; nothing when it is missing, or when it is not JSON (or too large to be the
  // game's), which moves it aside first.
  std::optional<nlohmann::json> load();
  // Moves the file aside because it cannot be used, saying why in the log; false when it could not be
  // moved, and then nothing may replace it.
  bool keepAside(const std::string& reason);
  // Whether a save may replace the file: false after a damaged file could not be moved aside.
  bool replaceable() const { return replaceable_; }
  // Replaces the file's content; false, with a warning, when it could not be written or must be kept.
  bool save(const nlohmann::json& content);

  const std::string& name() const { return name_; }
  std::string path() const;

 private:
  std::string folder_;
  std::string name_;
  Log& log_;
  bool replaceable_ = true;
};

}  // namespace tessarine
