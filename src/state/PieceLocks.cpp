/*
 * Keeps each board's locks in memory in boards_ and mirrors them to one JSON file. The constructor
 * loads the file, lockedOn answers from memory alone, and store changes memory and then has write
 * put the whole document out again. A fault found while loading goes to replaceDamagedFile, which
 * moves the file aside and writes a new one. An empty path_ turns the file off: load and write
 * then leave the disk alone.
 */
#include "state/PieceLocks.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

// Unsigned numbers too large for a signed 64-bit integer fail as well: 18446744073709551615 reads
// back as -1 and misses the lower bound.
bool isCount(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}

// One board's entry, or nothing when it is not {"level": n, "locked": [[column, row], ...]}.
std::optional<std::vector<TileIndex>> lockedPieces(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("level") || !isCount(entry["level"]) || !entry.contains("locked") ||
      !entry["locked"].is_array()) {
    return std::nullopt;
  }
  std::vector<TileIndex> pieces;
  for (const nlohmann::json& piece : entry["locked"]) {
    // One bad pair discards the whole entry, so a board never gets part of its locks: [[0, 3],
    // [2]] yields nothing, not one piece.
    if (!piece.is_array() || piece.size() != 2 || !isCount(piece[0]) || !isCount(piece[1])) return std::nullopt;
    pieces.push_back({piece[0].get<std::int32_t>(), piece[1].get<std::int32_t>()});
  }
  return pieces;
}

}  // namespace

PieceLocks::PieceLocks(const std::string& dataFolder, Log& log)
    : path_(dataFolder.empty() ? std::string() : files::join(dataFolder, kFileName)), log_(log) {
  load();
}

void PieceLocks::load() {
  if (path_.empty() || !files::exists(path_)) return;
  std::string error;
  const std::optional<std::string> text = files::readTextAtMost(path_, files::kSmallFileLimit, &error);
  if (!text) {
    replaceDamagedFile(error);
    return;
  }
  const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (!document.is_object()) {
    replaceDamagedFile("it is not a JSON object");
    return;
  }
  for (const auto& [board, entry] : document.items()) {
    const std::optional<std::vector<TileIndex>> pieces = lockedPieces(entry);
    if (!pieces) {
      // The entries read before the bad one have to go first, because replaceDamagedFile writes
      // boards_ out and the new file is meant to be empty.
      boards_.clear();
      replaceDamagedFile("the entry '" + board + "' is not a board's locks");
      return;
    }
    boards_[board] = {entry["level"].get<std::int32_t>(), *pieces};
  }
}

// The damaged file is kept for whoever wants to look at it; an empty one takes its place, so that the
// next start reads cleanly.
void PieceLocks::replaceDamagedFile(const std::string& reason) {
  std::string error;
  const std::optional<std::string> kept = files::keepUnreadable(path_, &error);
  if (!kept) {
    log_.warning("Locks file unreadable and not replaced: '" + path_ + "' (" + reason + "); it could not be moved aside (" + error + ")");
    path_.clear();  // never overwritten while it stands in the way
    return;
  }
  log_.warning("Locks file unreadable, starting with no locks: '" + path_ + "' (" + reason + "). It is kept as '" + *kept + "'");
  write();
}

std::vector<TileIndex> PieceLocks::lockedOn(std::string_view board, std::int32_t level) const {
  const auto found = boards_.find(board);
  if (found == boards_.end() || found->second.level != level) return {};
  return found->second.locked;
}

bool PieceLocks::store(std::string_view board, std::int32_t level, const std::vector<TileIndex>& locked) {
  if (locked.empty()) {
    const auto found = boards_.find(board);
    if (found == boards_.end()) return true;  // nothing kept, nothing to write
    boards_.erase(found);
  } else {
    // Memory changes before the write, so lockedOn gives the new locks even when write returns
    // false. A board has one entry, so storing for level 13 replaces the locks kept for level 12.
    boards_[std::string(board)] = {level, locked};
  }
  return write();
}

bool PieceLocks::write() {
  if (path_.empty()) return false;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [board, locks] : boards_) {
    nlohmann::json pieces = nlohmann::json::array();
    // Column comes first, the order in which lockedPieces reads the pair back.
    for (const TileIndex& piece : locks.locked) pieces.push_back({piece.column, piece.row});
    document[board] = {{"level", locks.level}, {"locked", pieces}};
  }
  std::string error;
  if (files::writeAtomically(path_, document.dump() + "\n", &error)) return true;
  log_.warning("Locks not saved to '" + path_ + "': " + error);
  return false;
}

}  // namespace tessarine
