/*
 * Compares rotations and searches them for a fit, reducing every value to 0..3 before doing
 * arithmetic on it.
 */
#include "puzzle/Solution.h"

#include "puzzle/TileConnectivity.h"

namespace tessarine {

// The inner difference lies in -3..3: from 3 to 1 gives -2, which the outer call turns into 2.
std::int32_t tapsBetween(std::int32_t from, std::int32_t to) { return quarterTurns(quarterTurns(to) - quarterTurns(from)); }

std::optional<std::int32_t> coveringRotation(TileType type, Sides passages, std::int32_t start) {
  for (std::int32_t taps = 0; taps < 4; ++taps) {
    const std::int32_t rotation = quarterTurns(quarterTurns(start) + taps);
    if (passages.coveredBy(openSides(type, rotation))) return rotation;
  }
  return std::nullopt;
}

}  // namespace tessarine
