#pragma once

#include <cstdint>

namespace tessarine {

// The shared seeded generator that builds levels. Level N must be the same board forever and on every
// machine, so this is PCG32 (O'Neill's published pcg32_random_r, stream 54) with our own unbiased range
// reduction, never a standard-library distribution, whose results differ between implementations.
class SeededRandom {
 public:
  SeededRandom() { seed(0); }

  void seed(std::int32_t seed);
  // An integer n with min <= n < max; min itself when the range is empty.
  std::int32_t range(std::int32_t min, std::int32_t max);
  // The next raw 32-bit output of the generator.
  std::uint32_t next();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace tessarine
