#pragma once

#include <cstdint>
#include <functional>

namespace tessarine {

// The clock of the times that survive restarts ("first run", "last rating request"): days since
// 1970-01-01 00:00 UTC, with fraction. Tests replace the source to set the day.
class DayClock {
 public:
  using Source = std::function<double()>;

  DayClock() = delete;

  // The current day number: the source's days, taken in double precision, then narrowed to the
  // 32-bit float in which the preference store keeps them and in which they are compared.
  static float currentDayNumber();
  // Days since 1970-01-01 00:00 UTC by the system clock.
  static double systemDays();
  // The player's calendar day, the day of the daily board: whole days since 1970-01-01 of the local
  // date by the system's clock and time zone, so that the board changes at the player's midnight. With
  // a source set (tests), the source's days stand for the player's own clock and are simply floored.
  static std::int32_t localDayNumber();
  // Replaces the source of the current day; an empty source restores the system clock.
  static void setSource(Source source);
};

}  // namespace tessarine
