/*
 * Steps a 64-bit state and scrambles its previous value into 32-bit outputs, which range reduces
 * to an interval; an extra or reordered draw changes what follows for that seed.
 */
#include "platform/base/SeededRandom.h"

namespace tessarine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kStream = 54;
}  // namespace

void SeededRandom::seed(std::int32_t seed) {
  // pcg32_srandom_r(initstate = seed, initseq = 54); negative seeds sign-extend.
  state_ = 0;
  // Stream 54 gives 109; the low bit keeps the increment odd, which the full period needs.
  increment_ = (kStream << 1U) | 1U;
  next();
  state_ += static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
  next();
}

std::uint32_t SeededRandom::next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rotation = static_cast<std::uint32_t>(old >> 59U);
  // The mask turns a left shift of 32, undefined when rotation is 0, into 0.
  return (xorshifted >> rotation) | (xorshifted << ((0U - rotation) & 31U));
}

std::int32_t SeededRandom::range(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  const auto bound = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Reject the low values that would make some results more likely than others.
  const std::uint32_t threshold = (0U - bound) % bound;
  for (;;) {
    const std::uint32_t value = next();
    // For bound 10 the threshold is 6, leaving 4294967290 values, a multiple of 10.
    if (value >= threshold) {
      return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % bound));
    }
  }
}

}  // namespace tessarine
