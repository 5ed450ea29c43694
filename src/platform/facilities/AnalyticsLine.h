#pragma once

#include <chrono>
#include <string>

#include "platform/facilities/AnalyticsSink.h"

namespace tessarine {

// The JSON line of a usage event sent at `when`, without its line break, the same on every platform:
//   {"name":"Tutorial","time":"2024-05-01T12:34:56.789Z","parameters":{"page":3}}
// The time is in UTC to the millisecond, the parameters are in the order they were added, and a float
// goes out with its own shortest digits. Needs no threads, so the browser's build makes the same bytes.
std::string analyticsLine(const std::string& name, const AnalyticsParameters& parameters, std::chrono::system_clock::time_point when);

// The double that a float's shortest round-trip digits stand for: 0.1F gives 0.1, not 0.10000000149011612.
// The browser's older standard library cannot print a float's shortest digits, so there they are found
// with printf; both ways are here so that the tests hold the second to the first.
double shortestWidening(float value);
double shortestWideningByPrintf(float value);

}  // namespace tessarine
