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

std::optional<FewestTurnSolution> parSolutionOf(const LevelPlan& plan) { return solveInFewestTurns(plan.startingBoard()); }

std::int32_t parOf(const LevelPlan& plan) {
  const std::optional<FewestTurnSolution> solution = parSolutionOf(plan);
  return solution ? solution->turns : -1;
}

}  // namespace tessarine
