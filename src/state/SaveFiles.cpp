#include "state/SaveFiles.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/storage/FileSystem.h"
#include "state/Constants.h"
#include "state/RC4.h"
#include "state/SaveFormat.h"
#include "state/StreamCopy.h"

namespace tessarine {

namespace {

// The whole content of a file, copied through CopyTo; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  if (files::isDirectory(path)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  CopyTo(file, content);
  if (file.bad() || !content) return std::nullopt;
  const std::string text = std::move(content).str();
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

SaveFiles::SaveFiles(std::string directory, Log& log) : directory_(std::move(directory)), log_(log) {}

std::string SaveFiles::pathOf(const std::string& name) const { return files::join(directory_, name); }

bool SaveFiles::SaveData(const GameData* data, const std::string& name) { return SaveData(data, name, Constants::key); }

bool SaveFiles::SaveData(const GameData* data, const std::string& name, std::string_view key) {
  if (data == nullptr) return true;
  const std::optional<std::vector<std::uint8_t>> encrypted = RC4(key, serializeGameData(*data));
  if (!encrypted) {
    log_.warning("Failed to save: '" + name + "' (no pass phrase)");
    return false;
  }
  std::string error;
  if (!files::writeAtomically(pathOf(name), *encrypted, &error)) {
    log_.warning("Failed to save: '" + name + "' (" + error + ")");
    return false;
  }
  return true;
}

std::optional<GameData> SaveFiles::LoadData(const std::string& name) { return LoadData(name, Constants::key); }

std::optional<GameData> SaveFiles::LoadData(const std::string& name, std::string_view key) {
  const std::string path = pathOf(name);
  if (!files::exists(path)) return std::nullopt;

  const std::optional<std::vector<std::uint8_t>> encrypted = readFile(path);
  if (!encrypted) return failedToLoad(name);
  const std::optional<std::vector<std::uint8_t>> plaintext = RC4(key, *encrypted);
  if (!plaintext) return failedToLoad(name);
  std::optional<GameData> record = deserializeGameData(*plaintext);
  if (!record) return failedToLoad(name);
  return record;
}

std::optional<GameData> SaveFiles::failedToLoad(const std::string& name) {
  log_.warning("Failed to load: '" + name + "'");
  return std::nullopt;
}

}  // namespace tessarine
