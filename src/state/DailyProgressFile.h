#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "puzzle/GameData.h"
#include "state/JsonDataFile.h"

namespace tessarine {

// The half-played daily board: its day (days since 1970-01-01) and its progress record, whose level is
// the day's seed.
struct DailyProgress {
  std::int32_t day = 0;
  GameData record;

  friend bool operator==(const DailyProgress&, const DailyProgress&) = default;
};

// "daily.json" in the data folder, apart from the three save files:
//   {"date": "2026-12-25", "level": <the day's seed>, "moves": 12, "time": 42.5, "rotations": [[...], ...]}
// with the rotations indexed [column][row] like a save file's grid. Written atomically whenever the
// save files are; a damaged file, or one whose board is not its date's, is kept aside as
// "daily.json.unreadable" with a log line and the day's board starts afresh.
class DailyProgressFile {
 public:
  static constexpr const char* kName = "daily.json";

  DailyProgressFile(std::string folder, Log& log);

  std::optional<DailyProgress> load();
  bool save(const DailyProgress& progress);

 private:
  JsonDataFile file_;
};

}  // namespace tessarine
