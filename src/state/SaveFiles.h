#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "puzzle/GameData.h"

namespace tessarine {

// The save files of one data folder: each holds one GameData record, serialised (SaveFormat.h) and
// encrypted as a whole with RC4. A file's path is the folder + "/" + its name.
//
// Loading never fails loudly: a missing file is simply no record, and a file that cannot be read or
// decoded (a wrong pass phrase, a damaged or empty file) logs "Failed to load: '<name>'" and is no
// record; the file stays as it was. Saving replaces a file atomically (a temporary file in the same
// folder, flushed, then renamed over it), so a game that dies during a save keeps the previous
// progress. A save that fails logs a warning naming the file and the cause and returns false. No
// operation throws, and no message ever shows a pass phrase. A file larger than 1 MiB (a record is a
// few hundred bytes) is refused after reading one byte past that, and logged as well.
class SaveFiles {
 public:
  SaveFiles(std::string directory, Log& log);

  // Writes `data` under the save key, or under `key`. An absent record (null) writes nothing and
  // leaves any existing file untouched; that counts as success. An empty pass phrase writes nothing
  // and fails.
  bool SaveData(const GameData* data, const std::string& name);
  bool SaveData(const GameData* data, const std::string& name, std::string_view key);

  // The record in the file, read under the save key, or under `key`.
  std::optional<GameData> LoadData(const std::string& name);
  std::optional<GameData> LoadData(const std::string& name, std::string_view key);

  // Saving play's progress, which must never cost the player a file the game could not use: before the
  // record replaces a file that does not decode under the save key, or holds a record that `fits`
  // rejects (one the board cannot play), that file is moved aside as name + ".unreadable" (the newest
  // three are kept), and a file that cannot be moved aside is not replaced. A file that already holds
  // exactly these bytes is left as it is.
  using RecordCheck = std::function<bool(const GameData&)>;
  bool SaveKeepingAside(const GameData* data, const std::string& name, const RecordCheck& fits);

  // What a save file holds now, under the save key: its bytes (nothing when it is missing or cannot be
  // read) and their record (nothing when they hold none). Logs what LoadData logs.
  struct Stored {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::optional<GameData> record;
  };
  Stored LoadStored(const std::string& name);
  // The bytes of a save file as they stand, logging nothing: nothing when it is missing or unreadable.
  std::optional<std::vector<std::uint8_t>> StoredBytes(const std::string& name) const;
  // The record that stored bytes hold under the save key, and the bytes a record is stored as (the same
  // bytes for the same record, every time).
  static std::optional<GameData> Decode(const std::vector<std::uint8_t>& bytes);
  static std::optional<std::vector<std::uint8_t>> Encode(const GameData& data);

  const std::string& directory() const { return directory_; }
  Log& log() const { return log_; }

 private:
  // The record's bytes under a pass phrase; nothing, and a warning, without one.
  std::optional<std::vector<std::uint8_t>> encrypt(const GameData& data, const std::string& name, std::string_view key);
  bool writeEncrypted(const std::vector<std::uint8_t>& encrypted, const std::string& name);
  std::string pathOf(const std::string& name) const;
  std::optional<GameData> failedToLoad(const std::string& name);
  Stored loadStored(const std::string& name, std::string_view key);

  std::string directory_;
  Log& log_;
};

}  // namespace tessarine
