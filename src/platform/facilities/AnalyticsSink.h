#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tessarine {

using AnalyticsValue = std::variant<bool, std::int32_t, float, std::string>;
// Named values in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// Where custom usage events go. Sending never fails visibly.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void send(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace tessarine
