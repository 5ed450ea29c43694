#pragma once

// Which sides of a pipe piece are open and which picture shows it, as pure functions of its shape and
// its rotation. Every tile asks these questions every frame (the flow and its picture), so they are
// computed directly from the two integers: no tables, no caches, no allocation.
//
// `rotation` counts quarter turns clockwise and is never reduced: every tap adds one. Only its value
// modulo 4 matters, and its parity for the two cross pictures. The modulo here is the mathematical one
// (always 0..3), so a negative rotation, which only a damaged save can carry, is the same orientation as
// the non-negative rotation that differs from it by a multiple of 4: -1 reads as 3, -2 as 2.

#include <cstdint>

#include "puzzle/Direction.h"
#include "puzzle/TileType.h"

namespace tessarine {

// `rotation` modulo 4, in 0..3 for every 32-bit value, negative ones included.
constexpr std::int32_t quarterTurns(std::int32_t rotation) { return (rotation % 4 + 4) % 4; }

// Whether `side` of a piece of this shape is open at rotation 0.
constexpr bool isOpenAtRotationZero(TileType type, Direction side) {
  switch (type) {
    case TileType::Straight: return side == Direction::North || side == Direction::South;
    case TileType::Corner: return side == Direction::East || side == Direction::South;
    case TileType::T: return side != Direction::West;
    case TileType::Cross: return true;
    case TileType::Error: return false;
  }
  return false;  // a value outside the enumeration is open nowhere, like Error
}

// A quarter turn clockwise carries every open side one step along north, east, south, west: `side` is
// open after m turns exactly when the side m steps anticlockwise of it was open at rotation 0.
constexpr bool isOpen(TileType type, std::int32_t rotation, Direction side) {
  return isOpenAtRotationZero(type, turnedClockwise(side, -quarterTurns(rotation)));
}

constexpr bool isOpenNorth(TileType type, std::int32_t rotation) { return isOpen(type, rotation, Direction::North); }
constexpr bool isOpenEast(TileType type, std::int32_t rotation) { return isOpen(type, rotation, Direction::East); }
constexpr bool isOpenSouth(TileType type, std::int32_t rotation) { return isOpen(type, rotation, Direction::South); }
constexpr bool isOpenWest(TileType type, std::int32_t rotation) { return isOpen(type, rotation, Direction::West); }

constexpr Sides openSides(TileType type, std::int32_t rotation) {
  return Sides{isOpenNorth(type, rotation), isOpenEast(type, rotation), isOpenSouth(type, rotation), isOpenWest(type, rotation)};
}

// The picture for a set of open sides: the first rule that matches wins. `evenRotation` only chooses
// between the two cross pictures. Every one of the sixteen combinations is caught by some rule.
constexpr TileKey pictureKey(Sides open, bool evenRotation) {
  const bool n = open.north;
  const bool e = open.east;
  const bool s = open.south;
  const bool w = open.west;
  if (n && e && s && w) return evenRotation ? TileKey::NESW : TileKey::SWNE;
  if (!n && e && s && !w) return TileKey::SE;
  if (!n && !e && s && w) return TileKey::SW;
  if (!n && !s) return TileKey::EW;
  if (n && e && !s && !w) return TileKey::NE;
  if (n && !e && !s && w) return TileKey::NW;
  if (!e && !w) return TileKey::NS;
  if (!n && e && s && w) return TileKey::ESW;
  if (n && e && s && !w) return TileKey::NES;
  if (n && e && !s && w) return TileKey::WNE;
  if (n && !e && s && w) return TileKey::NSW;
  return TileKey::EW;  // not reached: the rules above cover every combination
}

// The picture of a piece of this shape at this rotation. A tile of type Error shows EW.
constexpr TileKey getTileKey(TileType type, std::int32_t rotation) {
  return pictureKey(openSides(type, rotation), quarterTurns(rotation) % 2 == 0);
}

}  // namespace tessarine
