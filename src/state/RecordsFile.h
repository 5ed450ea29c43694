#pragma once

#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "state/JsonDataFile.h"
#include "state/PlayRecords.h"

namespace tessarine {

// The records file, "records.json" in the data folder, apart from the save files: read whole when the
// Records page opens and when a level is solved, and written whole at once. A damaged file is kept
// aside as "records.json.unreadable" with a log line, and the records start afresh.
class RecordsFile {
 public:
  static constexpr const char* kName = "records.json";

  RecordsFile(std::string folder, Log& log);

  // The records on disk; none done when the file is missing or damaged.
  PlayRecords load();
  bool save(const PlayRecords& records);
  // Reads the records, applies the change and writes them back.
  bool update(const std::function<void(PlayRecords&)>& change);

 private:
  JsonDataFile file_;
};

}  // namespace tessarine
