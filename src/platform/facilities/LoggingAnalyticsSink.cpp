/*
 * Turns an event into one line of text and passes it to the attached log at info level; until a
 * log is attached, events are dropped unformatted.
 */
#include "platform/facilities/LoggingAnalyticsSink.h"

#include <sstream>

#include "platform/base/Log.h"

namespace tessarine {

std::string LoggingAnalyticsSink::describe(const std::string& name, const AnalyticsParameters& parameters) {
  std::ostringstream line;
  line << "Analytics event: " << name;
  if (parameters.empty()) return line.str();
  line << " {";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const auto& [key, value] = parameters[i];
    line << (i ? ", " : "") << key << ": ";
    std::visit(
        [&line](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Tested apart from the numbers, since a stream prints a bool as 1 or 0 by default.
          if constexpr (std::is_same_v<T, bool>) {
            line << (v ? "true" : "false");
          } else if constexpr (std::is_same_v<T, std::string>) {
            line << '"' << v << '"';
          } else {
            // Floats get the stream's default six significant digits: 1234567.0F becomes
            // 1.23457e+06.
            line << v;
          }
        },
        value);
  }
  line << "}";
  return line.str();
}

void LoggingAnalyticsSink::send(const std::string& name, const AnalyticsParameters& parameters) {
  if (log_) log_->info(describe(name, parameters));
}

}  // namespace tessarine
