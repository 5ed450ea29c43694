#include "state/SaveFiles.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <streambuf>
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

// Takes bytes until it holds `capacity`, then refuses the rest, which ends CopyTo at its next write.
class CappedBuffer : public std::streambuf {
 public:
  explicit CappedBuffer(std::size_t capacity) : capacity_(capacity) {}
  std::vector<std::uint8_t> take() { return std::move(bytes_); }
  bool full() const { return bytes_.size() >= capacity_; }

 protected:
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    const std::size_t taken = std::min(static_cast<std::size_t>(count), capacity_ - bytes_.size());
    bytes_.insert(bytes_.end(), data, data + taken);
    return static_cast<std::streamsize>(taken);
  }
  int_type overflow(int_type character) override {
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    const char byte = traits_type::to_char_type(character);
    return xsputn(&byte, 1) == 1 ? character : traits_type::eof();
  }

 private:
  std::size_t capacity_;
  std::vector<std::uint8_t> bytes_;
};

struct FileContent {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string problem;  // why there are no bytes, when the file is there but cannot be used
};

// The whole content of a file, copied through CopyTo, up to 1 MiB: one byte more marks a file too large
// to be a save file, whose reading stops there (so /dev/zero or a pipe ends too). Nothing when it
// cannot be opened or read, or is a folder.
FileContent readFile(const std::string& path) {
  if (files::isDirectory(path)) return {std::nullopt, "it is a folder"};
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "it cannot be opened"};
  CappedBuffer buffer(files::kSmallFileLimit + 1);
  std::ostream content(&buffer);
  CopyTo(file, content);
  if (buffer.full()) return {std::nullopt, "it is larger than 1 MiB, which no save file is"};
  if (file.bad()) return {std::nullopt, "it cannot be read"};
  return {buffer.take(), {}};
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

std::optional<GameData> SaveFiles::LoadData(const std::string& name, std::string_view key) {
  const std::string path = pathOf(name);
  if (!files::exists(path)) return std::nullopt;

  const FileContent encrypted = readFile(path);
  if (!encrypted.bytes) {
    log_.warning("Save file '" + name + "' refused: " + encrypted.problem);
    return failedToLoad(name);
  }
  std::optional<GameData> record = decode(*encrypted.bytes, key);
  if (!record) return failedToLoad(name);
  return record;
}

std::optional<GameData> SaveFiles::failedToLoad(const std::string& name) {
  log_.warning("Failed to load: '" + name + "'");
  return std::nullopt;
}

}  // namespace tessarine
