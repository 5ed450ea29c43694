#include "platform/facilities/JsonLinesAnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/storage/FileSystem.h"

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
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>((milliseconds - seconds).count()));
  return text.data();
}

// A float goes out with its own shortest digits (41.5, 0.1), not those of the double it widens to
// (0.10000000149011612).
Json floatValue(float value) {
  std::array<char, 32> digits{};
  const auto printed = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  double widened = value;
  if (printed.ec == std::errc()) std::from_chars(digits.data(), printed.ptr, widened);
  return widened;  // not finite: written as null
}

Json jsonValue(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) {
          return floatValue(v);
        } else {
          return v;
        }
      },
      value);
}

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::string& dataFolder, std::size_t capacity, Appender append)
    // Without a data folder there is nowhere to write: never the root folder by accident.
    : path_(dataFolder.empty() ? std::string() : files::join(dataFolder, kFileName)),
      capacity_(capacity),
      append_(append ? std::move(append) : Appender(appendToFile)),
      writer_([this] { writeLoop(); }) {}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

std::string JsonLinesAnalyticsSink::line(const std::string& name, const AnalyticsParameters& parameters,
                                         std::chrono::system_clock::time_point when) {
  Json event;
  event["name"] = name;
  event["time"] = isoUtc(when);
  Json values = Json::object();
  for (const auto& [key, value] : parameters) values[key] = jsonValue(value);
  event["parameters"] = std::move(values);
  // Text that is not UTF-8 is written with replacement characters rather than failing.
  return event.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::send(const std::string& name, const AnalyticsParameters& parameters) {
  std::string text = line(name, parameters, std::chrono::system_clock::now());
  bool queued = false;
  {
    const std::lock_guard lock(mutex_);
    if (queue_.size() < capacity_) {
      queue_.push_back(std::move(text));
      queued = true;
    } else {
      ++dropped_;
    }
  }
  if (queued) wake_.notify_one();
  poll();
}

void JsonLinesAnalyticsSink::poll() {
  if (!log_) return;
  std::optional<std::string> failure;
  bool droppedSome = false;
  {
    const std::lock_guard lock(mutex_);
    failure = std::exchange(failure_, std::nullopt);
    droppedSome = dropped_ > 0;
  }
  if (failure) log_->warning("Failed to write analytics events to '" + path_ + "': " + *failure);
  if (droppedSome && !dropReported_) {
    dropReported_ = true;
    log_->warning("Analytics events dropped: the writer of '" + path_ + "' is behind");
  }
}

void JsonLinesAnalyticsSink::flush() {
  {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }
  poll();
}

std::uint64_t JsonLinesAnalyticsSink::dropped() const {
  const std::lock_guard lock(mutex_);
  return dropped_;
}

std::uint64_t JsonLinesAnalyticsSink::lost() const {
  const std::lock_guard lock(mutex_);
  return lost_;
}

// Takes the whole queue at a time, so a burst of events costs one write; everything queued before the
// stop is still written.
void JsonLinesAnalyticsSink::writeLoop() {
  std::vector<std::string> batch;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      writing_ = false;
      written_.notify_all();
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left
      batch.clear();
      batch.swap(queue_);
      writing_ = true;
    }
    writeBatch(batch);
  }
}

void JsonLinesAnalyticsSink::writeBatch(const std::vector<std::string>& batch) {
  std::string error;
  bool written = false;
  try {
    std::string text;
    for (const std::string& one : batch) text.append(one).append("\n");
    if (path_.empty()) {
      error = "no data folder";
    } else {
      written = append_(path_, text, &error);
    }
  } catch (const std::exception& problem) {
    error = problem.what();
  } catch (...) {
    error = "unknown error";
  }
  if (written) return;
  const std::lock_guard lock(mutex_);
  lost_ += batch.size();
  if (!failureNoted_) {
    failureNoted_ = true;
    failure_ = error.empty() ? std::string("write failed") : error;
  }
}

bool JsonLinesAnalyticsSink::appendToFile(const std::string& path, const std::string& text, std::string* error) {
  const auto fail = [error](int code) {
    if (error) *error = std::generic_category().message(code);
    return false;
  };
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (file < 0) return fail(errno);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = ::write(file, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      const int code = count < 0 ? errno : EIO;
      ::close(file);
      return fail(code);
    }
    done += static_cast<std::size_t>(count);
  }
  if (::close(file) != 0) return fail(errno);
  return true;
}

}  // namespace tessarine
