/*
 * Seeds one engine from the clock at construction; later draws share it.
 */
#include "platform/base/ClockRandom.h"

#include <chrono>

namespace tessarine {

ClockRandom::ClockRandom()
    : engine_(static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

int ClockRandom::below(int bound) {
  if (bound <= 0) return 0;
  // Both ends are inclusive: bound 6 gives 0 to 5.
  std::uniform_int_distribution<int> distribution(0, bound - 1);
  return distribution(engine_);
}

}  // namespace tessarine
