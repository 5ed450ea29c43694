#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Grid.h"

namespace tessarine {

// The progress record of one difficulty. An empty record (level 0, no grid, moves 0, time 0) means
// that no board of that difficulty has been played since the last reset.
struct GameData {
  std::int32_t level = 0;                       // the level number, which is also its board's seed
  std::optional<Grid<std::int32_t>> rotations;  // every tile's unreduced rotation, [column, row]
  std::int32_t moves = 0;                       // taps made on the level
  float time = 0.0F;                            // seconds spent on the level while unsolved

  friend bool operator==(const GameData&, const GameData&) = default;
};

// Whether a record's grid can be laid on the board of a maze size: the board's dimensions and no
// negative rotation. Only a damaged or foreign save file holds anything else.
inline bool gridFitsBoard(const GameData& record, std::int32_t mazeSize) {
  if (!record.rotations) return true;
  const Grid<std::int32_t>& rotations = *record.rotations;
  if (rotations.columns() != boardColumns(mazeSize) || rotations.rows() != boardRows(mazeSize)) return false;
  return std::none_of(rotations.cells().begin(), rotations.cells().end(), [](std::int32_t rotation) { return rotation < 0; });
}

// Whether the board can be played from the record as it stands: a record without a grid starts its
// level fresh; one with a grid needs a level of at least 1 and a grid that fits.
inline bool boardPlaysRecord(const GameData& record, std::int32_t mazeSize) {
  return !record.rotations || (record.level >= 1 && gridFitsBoard(record, mazeSize));
}

}  // namespace tessarine
