/*
 * Formats a number of seconds as clock text, with an hours part only from one hour up.
 */
#include "screens/ClockText.h"

#include <algorithm>
#include <cstdio>

namespace tessarine {

namespace {
constexpr float kLongestShownTime = 3.6e8F;
}  // namespace

std::string clockText(float seconds) {
  // Clamped before the cast, which is undefined for a float out of the integer's range; 3723.9
  // becomes 3723 and shows as "1:02:03".
  const auto whole = static_cast<long long>(std::max(0.0F, std::min(seconds, kLongestShownTime)));
  const long long hours = whole / 3600;
  const long long minutes = whole / 60 % 60;
  const long long rest = whole % 60;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
  }
  return text;
}

}  // namespace tessarine
