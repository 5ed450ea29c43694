// The usage event's JSON line, shared by the desktop's file and the browser's storage: the time to the
// millisecond, and floats by their shortest digits, whichever way the library finds them.
#include "platform/facilities/AnalyticsLine.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tessarine {
namespace {

std::string shownBits(float value) { return std::to_string(std::bit_cast<std::uint32_t>(value)); }

void expectPrintfAgrees(float value) {
  const double expected = shortestWidening(value);
  const double found = shortestWideningByPrintf(value);
  EXPECT_TRUE(found == expected || (std::isnan(found) && std::isnan(expected))) << "float bits " << shownBits(value);
  EXPECT_EQ(std::signbit(found), std::signbit(expected)) << "float bits " << shownBits(value);
}

TEST(AnalyticsLine, TheTimeKeepsItsMillisecondsWithLeadingZeros) {
  using namespace std::chrono;
  const system_clock::time_point when = sys_days{year{2024} / January / 2} + 3h + 4min + 5s + 7ms;
  EXPECT_EQ(analyticsLine("Audio", {{"muted", false}}, when),
            R"({"name":"Audio","time":"2024-01-02T03:04:05.007Z","parameters":{"muted":false}})");
}

TEST(AnalyticsLine, FloatsThatAreNotFiniteAreWrittenAsNull) {
  EXPECT_EQ(analyticsLine("x", {{"a", std::numeric_limits<float>::infinity()}, {"b", std::nanf("")}}, {}),
            R"({"name":"x","time":"1970-01-01T00:00:00.000Z","parameters":{"a":null,"b":null}})");
}

TEST(AnalyticsLine, PrintfFindsTheSameShortestDigitsAsTheLibrary) {
  for (const float value : {0.1F, 41.5F, -0.1F, 0.0F, -0.0F, 1e-45F, 3.4028235e38F, 16777215.0F, 0.3F, 2.0F / 3.0F,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    expectPrintfAgrees(value);
  }
  // Each power of two sits where the spacing of floats halves below it, the hardest case for the
  // neighbour's digits; and both neighbouring floats of each.
  for (int exponent = -149; exponent <= 127; ++exponent) {
    const float power = std::ldexp(1.0F, exponent);
    expectPrintfAgrees(power);
    expectPrintfAgrees(std::nextafter(power, 0.0F));
    expectPrintfAgrees(std::nextafter(power, std::numeric_limits<float>::infinity()));
  }
  // A spread over every bit pattern, positive and negative, large and small.
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32U); bits += 65537) {
    expectPrintfAgrees(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
  }
}

}  // namespace
}  // namespace tessarine
