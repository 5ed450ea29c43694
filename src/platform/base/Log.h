#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The runtime's debug log: plain information and warning lines. It keeps the most recent lines so
// that tests and tools can read what was logged, and echoes each line to standard error when asked.
class Log {
 public:
  void info(std::string_view text);
  void warning(std::string_view text);
  void error(std::string_view text);

  void setEcho(bool echo) { echo_ = echo; }
  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  std::size_t count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  void write(LogLevel level, std::string_view text);

  static constexpr std::size_t kKeptLines = 2000;
  std::vector<LogLine> lines_;
  bool echo_ = false;
};

}  // namespace tessarine
