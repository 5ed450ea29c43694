/*
 * Packs a date into one number and mixes its bits into the seed of that day's board.
 */
#include "puzzle/DailyBoard.h"

namespace tessarine {

namespace {

constexpr std::uint32_t kDailySalt = 0x7E55A21EU;
constexpr std::uint32_t kLargestLevel = 2147483647U;

// Each step is reversible in wrapping 32-bit arithmetic, so two dates can share a seed only
// through the later remainder.
constexpr std::uint32_t murmurFinaliser(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6BU;
  h ^= h >> 13;
  h *= 0xC2B2AE35U;
  h ^= h >> 16;
  return h;
}

}  // namespace

std::int32_t dailySeed(const CalendarDate& date) {
  const auto n = static_cast<std::uint32_t>(date.year * 10000 + date.month * 100 + date.day);
  return static_cast<std::int32_t>(1U + murmurFinaliser(n ^ kDailySalt) % kLargestLevel);
}

}  // namespace tessarine
