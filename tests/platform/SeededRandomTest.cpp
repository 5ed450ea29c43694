/*
 * Pins down the random generator: the raw sequence of a seed, the draws that range() makes from
 * it, and its behaviour at the limits. Equal seeds must give equal sequences, since a board is
 * rebuilt from its seed alone.
 */
#include "platform/base/SeededRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>

namespace tessarine {
namespace {

// Seed 42 on stream 54 is the published pcg32 demonstration; its first outputs are well known.
TEST(SeededRandom, MatchesThePublishedPcg32Sequence) {
  SeededRandom random;
  random.seed(42);
  const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t value : expected) EXPECT_EQ(random.next(), value);
}

// Levels are built from these draws: any change here changes every board that players have saved.
TEST(SeededRandom, RangeDrawsArePinned) {
  struct Case {
    std::int32_t seed;
    std::int32_t max;
    std::array<std::int32_t, 8> draws;
  };
  // The upper bound is exclusive: with a maximum of 7 the draws run from 0 to 6.
  const std::array<Case, 3> cases = {{
      {1, 4, {1, 0, 3, 0, 2, 3, 0, 1}},
      {-17, 7, {6, 2, 2, 1, 3, 1, 5, 1}},
      {2147483647, 63, {54, 54, 16, 12, 46, 14, 42, 59}},
  }};
  for (const Case& c : cases) {
    SeededRandom random;
    random.seed(c.seed);
    for (std::int32_t draw : c.draws) EXPECT_EQ(random.range(0, c.max), draw) << "seed " << c.seed;
  }
}

TEST(SeededRandom, ReseedingRestartsTheSequence) {
  SeededRandom random;
  random.seed(5);
  const std::uint32_t first = random.next();
  random.next();
  random.seed(5);
  EXPECT_EQ(random.next(), first);
}

TEST(SeededRandom, RangeStaysWithinBoundsAndCoversThem) {
  SeededRandom random;
  random.seed(99);
  std::map<std::int32_t, int> seen;
  for (int i = 0; i < 10000; ++i) {
    const std::int32_t value = random.range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    ++seen[value];
  }
  EXPECT_EQ(seen.size(), 7U);
  // Seven values share 10000 draws, about 1428 each, so 1200 leaves room for chance but catches a
  // clear bias.
  for (const auto& [value, count] : seen) EXPECT_GT(count, 1200) << value;
}

TEST(SeededRandom, EmptyRangeGivesItsMinimumWithoutDrawing) {
  SeededRandom random;
  random.seed(3);
  SeededRandom reference;
  reference.seed(3);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 2), 5);
  // Both generators still agree, so neither call above used up a draw, whether the bounds were
  // equal or reversed.
  EXPECT_EQ(random.next(), reference.next());
}

TEST(SeededRandom, FullIntegerRangeDoesNotOverflow) {
  SeededRandom random;
  random.seed(11);
  for (int i = 0; i < 100; ++i) {
    // The width of this range is 2^32 - 1, which doesn't fit a signed 32-bit integer.
    const std::int32_t value = random.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(value, INT32_MAX);
  }
}

}  // namespace
}  // namespace tessarine
