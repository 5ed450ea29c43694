#pragma once

#include <cstdint>
#include <optional>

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

}  // namespace tessarine
