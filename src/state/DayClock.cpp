#include "state/DayClock.h"

#include <chrono>
#include <utility>

namespace tessarine {

namespace {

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

void DayClock::setSource(Source replacement) { source() = std::move(replacement); }

}  // namespace tessarine
