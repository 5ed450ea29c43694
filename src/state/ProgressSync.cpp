/*
 * Decides, for one save file at a time, whether this game's record or the one on disk wins.
 * agreed_ holds a pair for each path: the bytes reveal a write by another game, the record reveals
 * progress made here. save looks at both before it hands over to overwrite, and writtenElsewhere
 * does the disk comparison for save and takeNewer.
 */
#include "state/ProgressSync.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

// Equal pointers settle it first, two absent records included; otherwise both must exist and have
// equal contents.
bool sameRecord(const ProgressSync::Record& a, const ProgressSync::Record& b) { return a == b || (a && b && *a == *b); }

std::string levelText(std::int32_t level) { return "level " + std::to_string(level); }

}  // namespace

ProgressSync::Agreed& ProgressSync::agreedWith(const SaveFiles& saves, const std::string& name) {
  // Looking up an unknown path creates an empty entry, so takeNewer has to test contains before it
  // calls anything that comes here.
  return agreed_[files::join(saves.directory(), name)];
}

ProgressSync::Record ProgressSync::load(SaveFiles& saves, const std::string& name) {
  SaveFiles::Stored stored = saves.LoadStored(name);
  Record record = stored.record ? std::make_shared<const GameData>(std::move(*stored.record)) : nullptr;
  agreedWith(saves, name) = {std::move(stored.bytes), record};
  return record;
}

std::optional<GameData> ProgressSync::writtenElsewhere(SaveFiles& saves, const std::string& name, const SaveFiles::RecordCheck& fits,
                                                       std::optional<std::vector<std::uint8_t>>* bytes) {
  std::optional<std::vector<std::uint8_t>> onDisk = saves.StoredBytes(name);
  if (!onDisk || onDisk == agreedWith(saves, name).bytes) return std::nullopt;
  std::optional<GameData> theirs = SaveFiles::Decode(*onDisk);
  if (!theirs || (fits && !fits(*theirs))) return std::nullopt;
  if (bytes) *bytes = std::move(onDisk);
  return theirs;
}

void ProgressSync::save(SaveFiles& saves, const std::string& name, const Record& record, const SaveFiles::RecordCheck& fits) {
  if (!record || sameRecord(record, agreedWith(saves, name).record)) return;
  // Equal levels go to this game: with level 12 here, a file at level 12 is replaced and one at 13
  // stays.
  if (const std::optional<GameData> theirs = writtenElsewhere(saves, name, fits)) {
    // What stays unchanged here is the remembered bytes: the next save compares with that file again.
    if (theirs->level > record->level) {
      saves.log().info("Kept the save file '" + name + "' as another game left it: " + levelText(theirs->level) + " there, " +
                       levelText(record->level) + " here");
      return;
    }
    saves.log().info("Replaced the save file '" + name + "' that another game saved at " + levelText(theirs->level) + " with this game's " +
                     levelText(record->level));
  }
  overwrite(saves, name, record, fits);
}

void ProgressSync::overwrite(SaveFiles& saves, const std::string& name, const Record& record, const SaveFiles::RecordCheck& fits) {
  if (!record || !saves.SaveKeepingAside(record.get(), name, fits)) return;
  // A failed write never gets here, so the next save of the same record tries again. Encoding has
  // to give the bytes the file now holds, or this game's own save would look like another's.
  agreedWith(saves, name) = {SaveFiles::Encode(*record), record};
}

ProgressSync::Record ProgressSync::takeNewer(SaveFiles& saves, const std::string& name, const Record& record,
                                             const SaveFiles::RecordCheck& fits) {
  // Before this game has read the file, there is nothing of its own to compare with: the first load
  // reads it anyway.
  if (!agreed_.contains(files::join(saves.directory(), name))) return record;
  std::optional<std::vector<std::uint8_t>> bytes;
  std::optional<GameData> theirs = writtenElsewhere(saves, name, fits, &bytes);
  if (!theirs) return record;
  // A record unchanged here gives way even to a lower level. After progress here from level 5 to
  // 7, a file at level 7 is refused and one at 8 is taken.
  const bool nothingFurtherHere = !record || sameRecord(record, agreedWith(saves, name).record) || theirs->level > record->level;
  if (!nothingFurtherHere) return record;
  saves.log().info("Took the progress another game saved in '" + name + "': " + levelText(theirs->level));
  Record taken = std::make_shared<const GameData>(std::move(*theirs));
  agreedWith(saves, name) = {std::move(bytes), taken};
  return taken;
}

}  // namespace tessarine
