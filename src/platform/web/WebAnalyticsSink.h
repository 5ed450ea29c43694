#pragma once

#include <string>

#include "platform/facilities/AnalyticsSink.h"

namespace tessarine {

// Keeps each event as one JSON line in the browser's storage, the newest thousand; the page writes them
// after the frame, so sending never blocks one.
class WebAnalyticsSink : public AnalyticsSink {
 public:
  void send(const std::string& name, const AnalyticsParameters& parameters) override;
  // The JSON line of an event at the given time (ISO 8601, UTC).
  static std::string line(const std::string& name, const AnalyticsParameters& parameters, const std::string& isoTime);
};

}  // namespace tessarine
