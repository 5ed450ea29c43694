#pragma once

#include "platform/facilities/AnalyticsSink.h"

namespace tessarine {

class Log;

// Writes every event to the debug log as one line: the sink used where no analytics service is set up.
class LoggingAnalyticsSink : public AnalyticsSink {
 public:
  void attach(Log& log) { log_ = &log; }
  void send(const std::string& name, const AnalyticsParameters& parameters) override;

  // "name {a: 1, b: true}" — the form of the log line.
  static std::string describe(const std::string& name, const AnalyticsParameters& parameters);

 private:
  Log* log_ = nullptr;
};

}  // namespace tessarine
