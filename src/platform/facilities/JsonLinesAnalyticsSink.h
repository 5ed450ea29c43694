#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/facilities/AnalyticsSink.h"

namespace tessarine {

class Log;

// Keeps the usage events on this machine: every event becomes one line of JSON,
//   {"name":"Tutorial","time":"2024-05-01T12:34:56.789Z","parameters":{"page":3}}
// with the time in UTC and the parameters in the order they were added, appended to "analytics.jsonl"
// in the game's data folder.
//
// Sending never waits for the disk: the line is queued and a writer thread appends it. The queue is
// bounded; an event sent while it is full is dropped and counted. A failed write loses its lines, is
// reported once and never stops the game. The runtime's log is not thread-safe, so the writer only
// notes the failure and the main thread reports it at the next send, poll() or flush().
//
// The file keeps the newest events only, as the browser's sink does: once it holds more than
// kTrimmedAtLines lines, the writer cuts it back to the newest kKeptLines (so it never passes about
// 1,250 lines, a few hundred kilobytes). It is opened without blocking, and anything that is not a
// regular file in its place (a FIFO, a device) is refused and kept aside as "analytics.jsonl.unreadable".
//
// All calls except the destructor's work come from one thread, the game's main thread.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // Far more than the few events a level sends, so only a writer stuck on the disk fills it.
  static constexpr std::size_t kDefaultCapacity = 256;
  // The newest events the file keeps, and the length at which it is cut back to them.
  static constexpr std::size_t kKeptLines = 1000;
  static constexpr std::size_t kTrimmedAtLines = kKeptLines + kKeptLines / 4;

  // Appends `text` to the file at `path`, creating it; false with a reason when that fails.
  using Appender = std::function<bool(const std::string& path, const std::string& text, std::string* error)>;

  // Writes to `dataFolder`/analytics.jsonl, opening it at each write, so the folder need not exist yet.
  // An empty folder name means there is nowhere to write: every write fails (and is reported once).
  explicit JsonLinesAnalyticsSink(const std::string& dataFolder, std::size_t capacity = kDefaultCapacity, Appender append = appendToFile);
  // Writes what is still queued, then stops the writer. It reports nothing: the log may be gone by then,
  // so call flush() first while it exists.
  ~JsonLinesAnalyticsSink() override;
  JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
  JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

  // Where problems are reported; until a log is attached they wait.
  void attach(Log& log) { log_ = &log; }
  void send(const std::string& name, const AnalyticsParameters& parameters) override;
  // Reports a write failure or a drop noticed since the last call.
  void poll();
  // Waits until every queued line has been written (or has failed), then polls.
  void flush();

  const std::string& path() const { return path_; }
  // Events dropped because the queue was full, and lines lost because their write failed.
  std::uint64_t dropped() const;
  std::uint64_t lost() const;

  // The JSON line of an event sent at `when`, without its line break (see analyticsLine).
  static std::string line(const std::string& name, const AnalyticsParameters& parameters, std::chrono::system_clock::time_point when);
  // Appends with one write to a file opened for appending and closed again.
  static bool appendToFile(const std::string& path, const std::string& text, std::string* error);
  // Replaces the file with its newest `kept` lines; false with a reason when it cannot be read or written.
  static bool keepNewestLines(const std::string& path, std::size_t kept, std::string* error);

 private:
  void writeLoop();
  void writeBatch(const std::vector<std::string>& batch);
  // Counts the appended lines and cuts the file back once it holds too many: writer thread only.
  void keepWithinTheCap(std::size_t appended, std::string* error);

  const std::string path_;
  const std::size_t capacity_;
  const Appender append_;
  Log* log_ = nullptr;  // main thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the writer: lines queued, or stopping
  std::condition_variable written_;  // flush(): the queue is written
  std::vector<std::string> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  std::uint64_t dropped_ = 0;
  std::uint64_t lost_ = 0;
  std::optional<std::string> failure_;      // the first write failure, until reported
  bool failureNoted_ = false;               // only the first failure is ever reported
  bool dropReported_ = false;               // main thread only
  std::optional<std::size_t> linesInFile_;  // writer thread only; counted at the first write

  std::thread writer_;  // last: it starts once everything above exists
};

}  // namespace tessarine
