#pragma once

#include <cstdint>

namespace tessarine {

// The four compass sides of a square on the screen: north is up, east right, south down, west left.
// The values are the order of a maze cell's neighbour slots and of the extra-opening draw.
enum class Direction : std::int32_t {
  North = 0,
  East = 1,
  South = 2,
  West = 3,
};

// One quarter turn clockwise moves a side one step along north, east, south, west, north.
constexpr Direction turnedClockwise(Direction side, std::int32_t quarterTurns) {
  return static_cast<Direction>((static_cast<std::int32_t>(side) + quarterTurns % 4 + 4) % 4);
}

constexpr Direction opposite(Direction side) { return turnedClockwise(side, 2); }

// Four flags, one per side: the open sides of a piece or the passages of a maze cell.
struct Sides {
  bool north = false;
  bool east = false;
  bool south = false;
  bool west = false;

  constexpr bool has(Direction side) const {
    switch (side) {
      case Direction::North: return north;
      case Direction::East: return east;
      case Direction::South: return south;
      case Direction::West: return west;
    }
    return false;
  }

  constexpr void set(Direction side) {
    switch (side) {
      case Direction::North: north = true; break;
      case Direction::East: east = true; break;
      case Direction::South: south = true; break;
      case Direction::West: west = true; break;
    }
  }

  constexpr int count() const { return int{north} + int{east} + int{south} + int{west}; }

  // Whether every side set here is also set in `other`.
  constexpr bool coveredBy(const Sides& other) const {
    return (!north || other.north) && (!east || other.east) && (!south || other.south) && (!west || other.west);
  }

  friend constexpr bool operator==(const Sides&, const Sides&) = default;
};

}  // namespace tessarine
