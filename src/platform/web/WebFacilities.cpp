/*
 * Carries the game's sounds, links, shares and analytics events over to the page through the tsr_
 * calls. Strings cross as null-terminated pointers, and a picture as a pointer with its length.
 * Sharing reads the picture from storage first and gives up if there are no bytes, while analytics
 * first writes the event as JSON.
 */
#include "platform/web/WebFacilities.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/runtime/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/web/WebBridge.h"

namespace tessarine {

void WebSoundPlayer::setUp(int channels) { tsr_sound_setup(channels); }

int WebSoundPlayer::load(const std::string& fileName) { return tsr_sound_load(fileName.c_str()); }

void WebSoundPlayer::play(int soundId) {
  // A negative id stops here and never reaches the page.
  if (soundId >= 0) tsr_sound_play(soundId);
}

void WebUrlOpener::open(const std::string& address) { tsr_open_url(address.c_str()); }

void WebShareSheet::share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) {
  const std::optional<files::Bytes> png = files::readAll(imagePath);
  if (!png || png->empty()) {
    if (log_) log_->warning("Nothing to share: the picture '" + imagePath + "' cannot be read");
    return;
  }
  // "shots/board.png" is passed on as "board.png"; a path without a slash is used whole.
  const std::size_t slash = imagePath.find_last_of('/');
  const std::string fileName = slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
  if (log_) log_->info("Shared: \"" + text + (link.empty() ? "" : " " + link) + "\", picture " + fileName);
  // The bytes and the file name are locals, so their pointers hold only until this function
  // returns.
  tsr_share(text.c_str(), png->data(), static_cast<int>(png->size()), fileName.c_str(), link.c_str(), subject.c_str());
}

namespace {

std::string isoUtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  // Broken down as UTC, which the Z at the end of the text promises.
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
  // Starts as an empty object so that an event without parameters is written as {} and not as
  // null.
  nlohmann::json values = nlohmann::json::object();
  for (const auto& parameter : parameters) {
    nlohmann::json& slot = values[parameter.first];
    // The slot takes the JSON type of whichever alternative is held, so numbers are not turned
    // into strings.
    std::visit([&slot](const auto& held) { slot = held; }, parameter.second);
  }
  event["parameters"] = std::move(values);
  // An indent of -1 keeps the event on one line, and invalid UTF-8 is replaced where dump would
  // otherwise throw.
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebAnalyticsSink::send(const std::string& name, const AnalyticsParameters& parameters) {
  tsr_analytics_record(line(name, parameters, isoUtcNow()).c_str());
}

}  // namespace tessarine
