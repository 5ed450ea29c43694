#pragma once

#include <array>
#include <cstddef>

#include "puzzle/Direction.h"
#include "puzzle/TileType.h"

namespace tessarine {

class SeededRandom;

// One cell of a maze. The flags say on which sides the cell has a passage (an opening). The neighbour
// slots are indexed by Direction: north 0, east 1, south 2, west 3 (not the order of a tile's slots).
// They do not own the cells they point to; the maze that links them owns every cell.
struct MazeCell {
  std::array<MazeCell*, 4> neighbours{};
  bool visited = false;
  bool north = false;
  bool east = false;
  bool south = false;
  bool west = false;

  MazeCell*& neighbour(Direction side) { return neighbours[static_cast<std::size_t>(side)]; }
  MazeCell* neighbour(Direction side) const { return neighbours[static_cast<std::size_t>(side)]; }

  bool hasPassage(Direction side) const { return passages().has(side); }
  void openPassage(Direction side);
  Sides passages() const { return Sides{north, east, south, west}; }

  // The randomised depth-first carve from this cell. On every pass it draws k from the directions not
  // yet tried (one draw per pass, even with one direction left), takes the k-th of them in their
  // remaining order (north, east, south, west at first), and, if the neighbour there exists and is not
  // visited yet, opens the passage on both sides and carves on from that neighbour to completion before
  // going on here. It keeps its own stack in place of recursion, so a large maze cannot exhaust the
  // call stack, and makes exactly the draws, in exactly the order, of the recursive carve.
  void dfs(SeededRandom& random);

  // The shape of piece this cell becomes: no passage Error; one passage Straight (a dead end gets a
  // straight piece, one side more than it needs); two Straight when opposite, else Corner; three T;
  // four Cross.
  TileType getType() const;
};

}  // namespace tessarine
