#include "platform/facilities/JsonLinesAnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"
#include "platform/facilities/AnalyticsLine.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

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
  return analyticsLine(name, parameters, when);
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
  if (written) {
    keepWithinTheCap(batch.size(), &error);
    if (error.empty()) return;
  }
  const std::lock_guard lock(mutex_);
  if (!written) lost_ += batch.size();
  if (!failureNoted_) {
    failureNoted_ = true;
    failure_ = error.empty() ? std::string("write failed") : error;
  }
}

namespace {

// An old game's file may hold many thousands of lines; one that is larger than this is not read but
// started anew.
constexpr std::size_t kReadableAnalytics = std::size_t{64} << 20;

std::size_t countLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

void JsonLinesAnalyticsSink::keepWithinTheCap(std::size_t appended, std::string* error) {
  if (!linesInFile_) {
    const std::optional<std::string> text = files::readTextAtMost(path_, kReadableAnalytics);
    // A file too large to read is cut back at once, which starts it anew.
    linesInFile_ = text ? countLines(*text) : files::exists(path_) ? kTrimmedAtLines + 1 : 0;
  } else {
    *linesInFile_ += appended;
  }
  if (*linesInFile_ <= kTrimmedAtLines) return;
  if (keepNewestLines(path_, kKeptLines, error)) linesInFile_ = kKeptLines;
}

bool JsonLinesAnalyticsSink::keepNewestLines(const std::string& path, std::size_t kept, std::string* error) {
  std::string problem;
  const std::optional<std::string> text = files::readTextAtMost(path, kReadableAnalytics, &problem);
  std::string_view newest = text ? std::string_view(*text) : std::string_view();
  // Counted back from the end: the last line ends with a line break, so kept + 1 breaks start the newest.
  std::size_t breaks = 0;
  for (std::size_t at = newest.size(); at > 0; --at) {
    if (newest[at - 1] == '\n' && ++breaks == kept + 1) {
      newest.remove_prefix(at);
      break;
    }
  }
  if (!files::writeAtomically(path, newest, &problem)) {
    if (error) *error = "cannot keep the newest events: " + problem;
    return false;
  }
  return true;
}

bool JsonLinesAnalyticsSink::appendToFile(const std::string& path, const std::string& text, std::string* error) {
  const auto fail = [error](int code) {
    if (error) *error = std::generic_category().message(code);
    return false;
  };
  // Without blocking: a FIFO without a reader would otherwise hold the writer, and the quit with it.
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  struct stat status {};
  if (file < 0 && errno != ENXIO) return fail(errno);
  if (file < 0 || ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    // A FIFO without a reader (ENXIO), a FIFO with one, a device: not a file to keep events in. It moves
    // aside, so the next write makes a regular file.
    if (file >= 0) ::close(file);
    std::string aside;
    const std::optional<std::string> kept = files::keepUnreadable(path, &aside);
    if (error)
      *error = "it is not a regular file; " + (kept ? "kept aside as '" + *kept + "'" : "it could not be moved aside (" + aside + ")");
    return false;
  }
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
