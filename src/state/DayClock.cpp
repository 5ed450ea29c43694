/*
 * Tells the current day as a number counted from 1970-01-01, either with its fraction or as the
 * whole local calendar day. Both take a replacement source first when one is set.
 */
#include "state/DayClock.h"

#include "puzzle/CalendarDate.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace tessarine {

namespace {

// Built on first use and empty until setSource fills it; empty means the system clock.
DayClock::Source& source() {
  static DayClock::Source current;
  return current;
}

}  // namespace

float DayClock::currentDayNumber() {
  const double days = source() ? source()() : systemDays();
  return static_cast<float>(days);
}

double DayClock::systemDays() {
  // The system clock counts from 1970-01-01 00:00 UTC, leap seconds left out.
  using Days = std::chrono::duration<double, std::ratio<86400>>;
  return std::chrono::duration_cast<Days>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int32_t DayClock::localDayNumber() {
  // Floor, not truncation, so -0.5 gives day -1.
  if (source()) return static_cast<std::int32_t>(std::floor(source()()));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return static_cast<std::int32_t>(std::floor(systemDays()));
  // tm_year counts from 1900 and tm_mon from 0: 125, 0, 1 is 2025-01-01.
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}.dayNumber();
}

void DayClock::setSource(Source replacement) { source() = std::move(replacement); }

}  // namespace tessarine
