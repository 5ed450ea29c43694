#pragma once

#include <cstdint>
#include <optional>

#include "puzzle/Direction.h"
#include "puzzle/TileType.h"

namespace tessarine {

// Taps that turn a piece from rotation `from` to the orientation of rotation `to`: (to - from) mod 4,
// in 0..3, for any two 32-bit values (no overflow).
std::int32_t tapsBetween(std::int32_t from, std::int32_t to);

// The orientation, in 0..3, in which a piece of this shape is open on every side in `passages`, found
// by tapping from rotation `start`: the first one met, so the one that needs the fewest taps. Absent
// when no orientation covers them (never for the shape a maze cell gives its own passages).
std::optional<std::int32_t> coveringRotation(TileType type, Sides passages, std::int32_t start);

}  // namespace tessarine
