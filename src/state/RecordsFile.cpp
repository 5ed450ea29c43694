/*
 * Turns the JSON that file_ loads into PlayRecords and back; an update is a full load, change and
 * save.
 */
#include "state/RecordsFile.h"

#include <optional>
#include <utility>

namespace tessarine {

RecordsFile::RecordsFile(std::string folder, Log& log) : file_(std::move(folder), kName, log) {}

PlayRecords RecordsFile::load() {
  const std::optional<nlohmann::json> text = file_.load();
  if (!text) return {};
  std::optional<PlayRecords> records = PlayRecords::fromJson(*text);
  if (!records) {
    // The text parsed as JSON but holds no valid records; moving it aside now keeps update's save
    // from replacing it.
    file_.keepAside("its records are damaged");
    return {};
  }
  return std::move(*records);
}

bool RecordsFile::save(const PlayRecords& records) { return file_.save(records.toJson()); }

bool RecordsFile::update(const std::function<void(PlayRecords&)>& change) {
  PlayRecords records = load();
  change(records);
  return save(records);
}

}  // namespace tessarine
