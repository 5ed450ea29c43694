#include "platform/facilities/AnalyticsLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace tessarine {

namespace {

using Json = nlohmann::ordered_json;

// "2024-05-01T12:34:56.789Z".
std::string isoUtc(std::chrono::system_clock::time_point when) {
  const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(milliseconds);
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm utc{};
  gmtime_r(&whole, &utc);
  std::array<char, 96> text{};  // room for any int the compiler can imagine in each field
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>((milliseconds - seconds).count()));
  return text.data();
}

bool readsBackAs(float value, const std::string& digits) { return std::strtof(digits.c_str(), nullptr) == value; }

// The sign first, appended rather than prepended: GCC 12 misreads a prepend as an overlapping copy.
std::string withSign(bool negative, const std::string& digits) {
  std::string text = negative ? "-" : "";
  text += digits;
  return text;
}

// A float's shortest digits as a whole number and the power of ten of its last digit.
struct Digits {
  long long whole = 0;
  int exponent = 0;
  std::string spelled() const { return std::to_string(whole) + "e" + std::to_string(exponent); }
};

// For each count of digits, printf's correctly rounded digits are the nearest of that many; should they
// not read back as the float, only their neighbour on the float's other side may still do so. Nine
// digits always do.
Digits shortestDigits(float value) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(static_cast<double>(value));
  for (int count = 1; count <= 9; ++count) {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%.*e", count - 1, magnitude);
    Digits rounded;  // "1.2345e-07": 12345e-11
    const char* at = text.data();
    for (; *at != 'e'; ++at) {
      if (*at != '.') rounded.whole = rounded.whole * 10 + (*at - '0');
    }
    rounded.exponent = std::atoi(at + 1) - (count - 1);
    Digits other = rounded;
    other.whole += std::strtod(rounded.spelled().c_str(), nullptr) < magnitude ? 1 : -1;
    for (Digits candidate : {rounded, other}) {
      if (!readsBackAs(value, withSign(negative, candidate.spelled()))) continue;
      for (; candidate.whole % 10 == 0; candidate.whole /= 10) ++candidate.exponent;  // 9 + 1 is 1e1
      return candidate;
    }
  }
  return {};
}

int digitCount(long long whole) { return static_cast<int>(std::to_string(whole).size()); }

// std::to_chars writes a number the shorter way, fixed rather than scientific on a tie; written fixed, a
// whole number keeps its exact digits (134217728, not 134217730).
bool writtenAsExactWholeNumber(const Digits& digits) {
  const int count = digitCount(digits.whole);
  const int leading = digits.exponent + count - 1;  // the power of ten of the first digit
  const int scientific = count + (count > 1 ? 1 : 0) + 2 + std::max(2, digitCount(std::abs(leading)));
  return digits.exponent > 0 && leading + 1 <= scientific;
}

}  // namespace

double shortestWidening(float value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000  // no std::to_chars for floats yet
  return shortestWideningByPrintf(value);
#else
  std::array<char, 32> digits{};
  const auto printed = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  double widened = value;
  if (printed.ec == std::errc()) std::from_chars(digits.data(), printed.ptr, widened);
  return widened;
#endif
}

double shortestWideningByPrintf(float value) {
  if (!std::isfinite(value) || value == 0.0F) return value;
  const Digits digits = shortestDigits(value);
  if (writtenAsExactWholeNumber(digits)) return value;
  return std::strtod(withSign(std::signbit(value), digits.spelled()).c_str(), nullptr);
}

namespace {

Json jsonValue(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) {
          return shortestWidening(v);  // not finite: written as null
        } else {
          return v;
        }
      },
      value);
}

}  // namespace

std::string analyticsLine(const std::string& name, const AnalyticsParameters& parameters, std::chrono::system_clock::time_point when) {
  Json event;
  event["name"] = name;
  event["time"] = isoUtc(when);
  Json values = Json::object();
  for (const auto& [key, value] : parameters) values[key] = jsonValue(value);
  event["parameters"] = std::move(values);
  // Text that is not UTF-8 is written with replacement characters rather than failing.
  return event.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tessarine
