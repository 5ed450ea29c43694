#pragma once

#include <cstdint>
#include <string>

#include "puzzle/BoardGeometry.h"

namespace tessarine {

class Game;

// The locks of the half-played board: kept in their own file (PieceLocks) at every change, under the
// board's name (the difficulty's, or one of its own), and brought back with the saved board of the same
// level. Any other board starts without locks, and the file forgets the old ones.
class BoardLocks {
 public:
  explicit BoardLocks(Game& game) : game_(game) {}

  bool toggle(TileIndex piece);
  bool unlockAll();
  std::int32_t count() const;

  // The board was restored from its saved record, so its saved locks may come back with it.
  void setRestoredFromRecord(bool restored) { restoredFromRecord_ = restored; }
  void restore();
  void store();

 private:
  std::string boardName() const;

  Game& game_;
  bool restoredFromRecord_ = false;
};

}  // namespace tessarine
