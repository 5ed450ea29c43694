#pragma once

#include <string>

#include "platform/facilities/AnalyticsSink.h"

namespace tessarine {

// Keeps each event as one JSON line in the browser's storage, the newest thousand; the page writes them
// after the frame, so sending never blocks one. The lines are the desktop's own (analyticsLine).
class WebAnalyticsSink : public AnalyticsSink {
 public:
  void send(const std::string& name, const AnalyticsParameters& parameters) override;
};

}  // namespace tessarine
