#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace tessarine {

class Log;

// The player's small values by key: 32-bit integers, floats and strings, kept across restarts in one
// file. Every write replaces the file atomically, so a crash mid-write keeps the previous values. An
// unreadable file (damaged, not a file, or larger than 1 MiB) is reported with what it cost and moved
// aside as "preferences.json.unreadable" (older ones shift to ".1", ".2"), so that no write replaces it.
class PreferenceStore {
 public:
  // An empty path keeps the values in memory only.
  PreferenceStore(std::string filePath, Log& log);

  bool hasKey(const std::string& key) const;
  // Absent keys, and keys that hold another type, read as 0, 0.0 and the empty string.
  std::int32_t getInt(const std::string& key) const;
  float getFloat(const std::string& key) const;
  std::string getString(const std::string& key) const;

  void setInt(const std::string& key, std::int32_t value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  const std::string& filePath() const { return filePath_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  void load();
  void set(const std::string& key, Value value);
  void persist();
  void keepUnreadableFileAside(const std::string& reason);

  std::string filePath_;
  Log& log_;
  std::map<std::string, Value> values_;
  bool unreadableFileInPlace_ = false;
};

}  // namespace tessarine
