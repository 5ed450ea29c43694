/*
 * Converts dates to day counts and back, and to and from their ten-character text. The parser
 * checks the shape, then the digits, then the ranges, and a date it accepts is written back as the
 * same text. The other conversions check nothing and rely on valid fields.
 */
#include "puzzle/CalendarDate.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace tessarine {

namespace {

constexpr std::int32_t kFirstYear = 1970;
constexpr std::int32_t kLastYear = 9999;

bool isLeapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t daysInMonth(std::int32_t year, std::int32_t month) {
  constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table; the parser checks that before calling.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<std::int32_t> digits(std::string_view text) {
  std::int32_t value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed. A leading minus would pass here, so the parser rules it out
  // beforehand.
  if (error != std::errc{} || stop != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Days from civil and civil from days over eras of 400 years (146097 days), with the year counted from
// March so that the leap day ends it; exact for every date, in 32-bit arithmetic for these years.
std::int32_t CalendarDate::dayNumber() const {
  const std::int32_t y = year - (month <= 2 ? 1 : 0);
  // Division truncates towards zero, so a negative year is lowered first to round down: -1 becomes
  // -400 / 400 = -1.
  const std::int32_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int32_t yearOfEra = y - era * 400;
  // March counts as month 0. For 1 April, (153 * 1 + 2) / 5 = 31 days have gone before.
  const std::int32_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the count from 1 March of year 0 to 1970-01-01, which makes that date day 0.
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::fromDayNumber(std::int32_t days) {
  const std::int32_t z = days + 719468;
  const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int32_t dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term keeps an era's final day,
  // 146096, in year 399: 145999 / 365.
  const std::int32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 / 153 = 1,
  // April.
  const std::int32_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  // January and February belong to the March-based year before, so they get the one back.
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const std::optional<std::int32_t> year = digits(text.substr(0, 4));
  const std::optional<std::int32_t> month = digits(text.substr(5, 2));
  const std::optional<std::int32_t> day = digits(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  if (*year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12) return std::nullopt;
  if (*day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

std::string CalendarDate::text() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
  return buffer;
}

}  // namespace tessarine
