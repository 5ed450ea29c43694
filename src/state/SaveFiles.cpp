#include "state/SaveFiles.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/storage/FileSystem.h"
#include "state/Constants.h"
#include "state/RC4.h"
#include "state/SaveFormat.h"

namespace tessarine {

namespace {

struct FileContent {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string problem;  // why there are no bytes, when the file is there but cannot be used
};

// The whole content of a save file, up to 1 MiB: one byte more marks a file too large to be a save file,
// whose reading stops there. Nothing when it cannot be opened or read, or is not a regular file (a
// folder, a FIFO, a device), which is refused without waiting on it.
FileContent readFile(const std::string& path) {
  std::string error;
  std::optional<std::vector<std::uint8_t>> bytes = files::readAtMost(path, files::kSmallFileLimit, &error);
  if (!bytes) return {std::nullopt, error};
  return {std::move(bytes), {}};
}

// The record a file's bytes hold under a pass phrase; nothing when they hold none.
std::optional<GameData> decode(const std::vector<std::uint8_t>& bytes, std::string_view key) {
  const std::optional<std::vector<std::uint8_t>> plaintext = RC4(key, bytes);
  return plaintext ? deserializeGameData(*plaintext) : std::nullopt;
}

// Why the game cannot use a file, if it cannot: it must decode under the save key and hold a board that
// the game can play.
std::optional<std::string> whyUnusable(const FileContent& content, const SaveFiles::RecordCheck& fits) {
  if (!content.bytes) return content.problem;
  const std::optional<GameData> record = decode(*content.bytes, Constants::key);
  if (!record) return "it does not decode under the save key";
  if (fits && !fits(*record)) return "its board does not fit level " + std::to_string(record->level) + " of its difficulty";
  return std::nullopt;
}

// Moves a file that the game cannot use aside; false (and logged) when it cannot be moved.
bool keepAside(Log& log, const std::string& path, const std::string& name, const std::string& reason) {
  std::string error;
  if (!files::keepUnreadable(path, &error)) {
    log.warning("Failed to save: '" + name + "' (the file there is kept, as " + reason + ", but could not be moved aside: " + error + ")");
    return false;
  }
  log.warning("Moved the save file '" + name + "' aside as '" + name + std::string(files::kUnreadableSuffix) + "': " + reason);
  return true;
}

}  // namespace

SaveFiles::SaveFiles(std::string directory, Log& log) : directory_(std::move(directory)), log_(log) {}

std::string SaveFiles::pathOf(const std::string& name) const { return files::join(directory_, name); }

bool SaveFiles::SaveData(const GameData* data, const std::string& name) { return SaveData(data, name, Constants::key); }

std::optional<std::vector<std::uint8_t>> SaveFiles::encrypt(const GameData& data, const std::string& name, std::string_view key) {
  std::optional<std::vector<std::uint8_t>> encrypted = RC4(key, serializeGameData(data));
  if (!encrypted) log_.warning("Failed to save: '" + name + "' (no pass phrase)");
  return encrypted;
}

bool SaveFiles::SaveData(const GameData* data, const std::string& name, std::string_view key) {
  if (data == nullptr) return true;
  const std::optional<std::vector<std::uint8_t>> encrypted = encrypt(*data, name, key);
  return encrypted && writeEncrypted(*encrypted, name);
}

bool SaveFiles::SaveKeepingAside(const GameData* data, const std::string& name, const RecordCheck& fits) {
  if (data == nullptr) return true;
  const std::optional<std::vector<std::uint8_t>> encrypted = encrypt(*data, name, Constants::key);
  if (!encrypted) return false;
  const std::string path = pathOf(name);
  const std::optional<FileContent> existing = files::exists(path) ? std::optional<FileContent>(readFile(path)) : std::nullopt;
  // Saves come at every pause, solved level and closed game screen; a file that holds these very bytes
  // already needs no write (and no wait for the disk).
  if (existing && existing->bytes == *encrypted) return true;
  if (existing) {
    const std::optional<std::string> unusable = whyUnusable(*existing, fits);
    if (unusable && !keepAside(log_, path, name, *unusable)) return false;
  }
  return writeEncrypted(*encrypted, name);
}

bool SaveFiles::writeEncrypted(const std::vector<std::uint8_t>& encrypted, const std::string& name) {
  std::string error;
  if (!files::writeAtomically(pathOf(name), encrypted, &error)) {
    log_.warning("Failed to save: '" + name + "' (" + error + ")");
    return false;
  }
  return true;
}

std::optional<GameData> SaveFiles::LoadData(const std::string& name) { return LoadData(name, Constants::key); }

std::optional<GameData> SaveFiles::LoadData(const std::string& name, std::string_view key) { return loadStored(name, key).record; }

SaveFiles::Stored SaveFiles::LoadStored(const std::string& name) { return loadStored(name, Constants::key); }

SaveFiles::Stored SaveFiles::loadStored(const std::string& name, std::string_view key) {
  const std::string path = pathOf(name);
  if (!files::exists(path)) return {};

  FileContent encrypted = readFile(path);
  if (!encrypted.bytes) {
    log_.warning("Save file '" + name + "' refused: " + encrypted.problem);
    return {std::nullopt, failedToLoad(name)};
  }
  std::optional<GameData> record = decode(*encrypted.bytes, key);
  if (!record) return {std::move(encrypted.bytes), failedToLoad(name)};
  return {std::move(encrypted.bytes), std::move(record)};
}

std::optional<std::vector<std::uint8_t>> SaveFiles::StoredBytes(const std::string& name) const {
  const std::string path = pathOf(name);
  if (!files::exists(path)) return std::nullopt;
  return readFile(path).bytes;
}

std::optional<GameData> SaveFiles::Decode(const std::vector<std::uint8_t>& bytes) { return decode(bytes, Constants::key); }

std::optional<std::vector<std::uint8_t>> SaveFiles::Encode(const GameData& data) { return RC4(Constants::key, serializeGameData(data)); }

std::optional<GameData> SaveFiles::failedToLoad(const std::string& name) {
  log_.warning("Failed to load: '" + name + "'");
  return std::nullopt;
}

}  // namespace tessarine
