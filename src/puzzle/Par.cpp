#include "puzzle/Par.h"

#include <algorithm>

#include "puzzle/Solution.h"

namespace tessarine {

std::int32_t fewestTurns(TileType type, std::int32_t from, std::int32_t to) {
  const std::int32_t period = symmetryPeriod(type);
  // Clockwise taps to the target, less every whole period that changes nothing; then the shorter way.
  const std::int32_t clockwise = tapsBetween(from, to) % period;
  return std::min(clockwise, period - clockwise);
}

std::int32_t parOf(const LevelPlan& plan) {
  std::int32_t par = 0;
  for (const TilePlan& tile : plan.tiles().cells()) par += fewestTurns(tile.type, tile.rotation, tile.solutionRotation);
  return par;
}

}  // namespace tessarine
