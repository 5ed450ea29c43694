#pragma once

#include <cstdint>

#include "puzzle/CalendarDate.h"
#include "puzzle/Difficulty.h"

namespace tessarine {

// The board of the day: a Medium board (5 x 7), the same for every player on a calendar date, built by
// the level construction from a seed that depends on the date alone.
inline constexpr GameDifficulty kDailyDifficulty = GameDifficulty::Medium;

// The seed (the "level number") of a date's board. With n = year x 10000 + month x 100 + day (20261225
// for 2026-12-25) and h the 32-bit finaliser of MurmurHash3 applied to n XOR 0x7E55A21E (in unsigned
// 32-bit arithmetic: h ^= h >> 16; h *= 0x85EBCA6B; h ^= h >> 13; h *= 0xC2B2AE35; h ^= h >> 16), the
// seed is 1 + h mod 2147483647: always a valid level number, 1 to 2^31 - 1. Neighbouring dates get
// unrelated boards, and no player reaches these numbers by playing Medium levels in order. Fixed
// forever: changing it would give every past day another board.
std::int32_t dailySeed(const CalendarDate& date);

}  // namespace tessarine
