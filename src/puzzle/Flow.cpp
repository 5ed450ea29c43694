#include "puzzle/Flow.h"

#include <algorithm>
#include <array>
#include <vector>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Direction.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {

namespace {

constexpr std::array<Direction, 4> kSides = {Direction::North, Direction::East, Direction::South, Direction::West};

TileIndex step(TileIndex from, Direction side) {
  switch (side) {
    case Direction::North: return {from.column, from.row + 1};
    case Direction::East: return {from.column + 1, from.row};
    case Direction::South: return {from.column, from.row - 1};
    case Direction::West: return {from.column - 1, from.row};
  }
  return from;
}

bool opensTowards(const TileOrientation& tile, Direction side) { return isOpen(tile.type, tile.rotation, side); }

void flood(const Grid<TileOrientation>& board, TileIndex entry, Grid<Water>& water) {
  std::vector<TileIndex> reached{entry};
  water.at(entry.column, entry.row) = Water::Wet;
  while (!reached.empty()) {
    const TileIndex here = reached.back();
    reached.pop_back();
    const TileOrientation& tile = board.at(here.column, here.row);
    for (Direction side : kSides) {
      const TileIndex there = step(here, side);
      if (!opensTowards(tile, side) || !board.contains(there.column, there.row)) continue;
      if (water.at(there.column, there.row) == Water::Wet) continue;
      if (!opensTowards(board.at(there.column, there.row), opposite(side))) continue;
      water.at(there.column, there.row) = Water::Wet;
      reached.push_back(there);
    }
  }
}

}  // namespace

FlowResult computeFlow(const Grid<TileOrientation>& board) {
  FlowResult result{Grid<Water>(board.columns(), board.rows(), Water::Dry)};
  if (board.size() == 0) return result;
  const TileIndex entry = entryTileOf(board.columns(), board.rows());
  const TileIndex exit = exitTileOf(board.columns());
  const TileOrientation& entryTile = board.at(entry.column, entry.row);
  if (isOpen(entryTile.type, entryTile.rotation, Direction::North)) flood(board, entry, result.water);

  const TileOrientation& exitTile = board.at(exit.column, exit.row);
  result.bottomPipeWet = result.water.at(exit.column, exit.row) == Water::Wet &&
                         isOpen(exitTile.type, exitTile.rotation, Direction::South);
  const auto& cells = result.water.cells();
  result.solved = result.bottomPipeWet && std::all_of(cells.begin(), cells.end(), [](Water w) { return w == Water::Wet; });
  return result;
}

bool isSolved(const Grid<TileOrientation>& board) { return computeFlow(board).solved; }

}  // namespace tessarine
