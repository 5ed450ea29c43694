/*
 * All three levels pass through write, which stores the line and optionally echoes it; searches
 * scan only the stored lines.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace tessarine {

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

std::size_t Log::count(std::string_view fragment) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
}

void Log::write(LogLevel level, std::string_view text) {
  // At 2000 lines the oldest 1000 go together, so the survivors are not shifted on every write.
  if (lines_.size() == kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.push_back({level, std::string(text)});
  if (echo_) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
}

}  // namespace tessarine
