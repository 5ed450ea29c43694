/*
 * Formats each event with the current system time; the line is a temporary that lives until the
 * bridge call returns.
 */
#include "platform/web/WebAnalyticsSink.h"

#include <chrono>

#include "platform/facilities/AnalyticsLine.h"
#include "platform/web/WebBridge.h"

namespace tessarine {

void WebAnalyticsSink::send(const std::string& name, const AnalyticsParameters& parameters) {
  tsr_analytics_record(analyticsLine(name, parameters, std::chrono::system_clock::now()).c_str());
}

}  // namespace tessarine
