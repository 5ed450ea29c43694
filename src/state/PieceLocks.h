#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/BoardGeometry.h"

namespace tessarine {

class Log;

// The pieces the player has locked on the half-played boards, kept in "locks.json" in the data folder,
// apart from the save files: one entry per board ("easy", "medium", "hard"), with the level it belongs
// to, so that locks written for a level never reach another one.
//
//   {"easy": {"level": 12, "locked": [[0, 3], [2, 1]]}}
//
// The file is read when this is made and rewritten whole, atomically, by every change. A file that is
// not such a document is kept aside as "locks.json.unreadable" (the newest three) and replaced by an
// empty one, with a warning: the locks are lost, never the progress.
class PieceLocks {
 public:
  static constexpr std::string_view kFileName = "locks.json";

  // An empty data folder keeps nothing: the locks then last only as long as the board.
  PieceLocks(const std::string& dataFolder, Log& log);

  // The locked pieces of `board` while it shows `level`; none when its locks belong to another level.
  std::vector<TileIndex> lockedOn(std::string_view board, std::int32_t level) const;
  // Replaces the board's locks; no pieces removes its entry. False, with a warning, when the file could
  // not be written (the previous one then stays).
  bool store(std::string_view board, std::int32_t level, const std::vector<TileIndex>& locked);

 private:
  struct BoardLocks {
    std::int32_t level = 0;
    std::vector<TileIndex> locked;
  };

  void load();
  void replaceDamagedFile(const std::string& reason);
  bool write();

  std::string path_;
  Log& log_;
  std::map<std::string, BoardLocks, std::less<>> boards_;
};

}  // namespace tessarine
