#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarine {

// A date of the proleptic Gregorian calendar, as the daily board names its day: "2026-12-25".
struct CalendarDate {
  std::int32_t year = 1970;
  std::int32_t month = 1;  // 1..12
  std::int32_t day = 1;    // 1..31

  // The date of a day number (days since 1970-01-01, which is day 0) and back.
  static CalendarDate fromDayNumber(std::int32_t days);
  std::int32_t dayNumber() const;

  // "YYYY-MM-DD" with a four-digit year from 1970 to 9999 and a date that exists; nothing else.
  static std::optional<CalendarDate> parse(std::string_view text);
  std::string text() const;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace tessarine
