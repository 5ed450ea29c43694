#include "puzzle/MazeCell.h"

#include <cstdint>
#include <vector>

#include "platform/base/SeededRandom.h"

namespace tessarine {

void MazeCell::openPassage(Direction side) {
  switch (side) {
    case Direction::North: north = true; break;
    case Direction::East: east = true; break;
    case Direction::South: south = true; break;
    case Direction::West: west = true; break;
  }
}

namespace {

// One cell whose carve is under way: the directions it has not tried yet, in their order.
struct CarveStep {
  MazeCell* cell;
  std::array<Direction, 4> untried;
  std::int32_t untriedCount;
};

CarveStep startCarving(MazeCell& cell) {
  cell.visited = true;
  return CarveStep{&cell, {Direction::North, Direction::East, Direction::South, Direction::West}, 4};
}

Direction takeUntried(CarveStep& step, std::int32_t index) {
  const Direction taken = step.untried[static_cast<std::size_t>(index)];
  for (std::int32_t i = index; i + 1 < step.untriedCount; ++i) {
    step.untried[static_cast<std::size_t>(i)] = step.untried[static_cast<std::size_t>(i + 1)];
  }
  --step.untriedCount;
  return taken;
}

}  // namespace

void MazeCell::dfs(SeededRandom& random) {
  // The top of the stack is the cell the recursive carve would be running; popping it returns to the
  // loop of the cell that stepped into it, exactly where that loop left off.
  std::vector<CarveStep> stack;
  stack.push_back(startCarving(*this));
  while (!stack.empty()) {
    CarveStep& step = stack.back();
    if (step.untriedCount == 0) {
      stack.pop_back();
      continue;
    }
    const Direction side = takeUntried(step, random.range(0, step.untriedCount));
    MazeCell* const from = step.cell;
    MazeCell* const next = from->neighbour(side);
    if (next == nullptr || next->visited) continue;
    from->openPassage(side);
    next->openPassage(opposite(side));
    stack.push_back(startCarving(*next));  // `step` is not used past this point: push_back may move it
  }
}

TileType MazeCell::getType() const {
  switch (passages().count()) {
    case 0: return TileType::Error;
    case 1: return TileType::Straight;
    case 2: return (north && south) || (east && west) ? TileType::Straight : TileType::Corner;
    case 3: return TileType::T;
    default: return TileType::Cross;
  }
}

}  // namespace tessarine
