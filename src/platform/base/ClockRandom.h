#pragma once

#include <cstdint>
#include <random>

namespace tessarine {

// A generator seeded from the clock, for draws that need not repeat: the banner's ad unit and the
// share file names. Never used for levels.
class ClockRandom {
 public:
  ClockRandom();
  // An integer n with 0 <= n < bound; 0 when bound is not positive.
  int below(int bound);

 private:
  std::mt19937 engine_;
};

}  // namespace tessarine
