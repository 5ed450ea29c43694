#include "platform/web/WebAnalyticsSink.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/web/WebBridge.h"

namespace tessarine {

namespace {

std::string isoUtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

std::string WebAnalyticsSink::line(const std::string& name, const AnalyticsParameters& parameters, const std::string& isoTime) {
  nlohmann::json event;
  event["name"] = name;
  event["time"] = isoTime;
  nlohmann::json values = nlohmann::json::object();
  for (const auto& parameter : parameters) {
    nlohmann::json& slot = values[parameter.first];
    std::visit([&slot](const auto& held) { slot = held; }, parameter.second);
  }
  event["parameters"] = std::move(values);
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebAnalyticsSink::send(const std::string& name, const AnalyticsParameters& parameters) {
  tsr_analytics_record(line(name, parameters, isoUtcNow()).c_str());
}

}  // namespace tessarine
