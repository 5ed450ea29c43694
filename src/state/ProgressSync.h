#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/GameData.h"
#include "state/SaveFiles.h"

namespace tessarine {

// Keeps one game's progress and the save files agreeing while another game may write the same data
// folder (two windows on the desktop, two tabs in the browser), so that neither undoes what the other
// saved. For every save file it remembers the bytes this game last read from it or wrote to it; bytes
// that differ on disk mean another game wrote the file since. The rule, in full, is docs/saving.md:
//   - a save writes a record only when it changed in this game since it last agreed with its file;
//   - a file another game wrote since is read first, and it stays when it holds a higher level (its
//     game solved more); every later save compares again;
//   - when no board is playing a difficulty, the file's record replaces this game's when this game made
//     no progress on it since, or when the file's level is higher.
// So no solved level is ever lost. Every decision about another game's file is logged.
class ProgressSync {
 public:
  using Record = std::shared_ptr<const GameData>;

  // The record in the file, which this game now agrees with.
  Record load(SaveFiles& saves, const std::string& name);
  // Writes the record unless it is what the file already agreed with, or another game has saved a higher
  // level in the file since. An absent record writes nothing.
  void save(SaveFiles& saves, const std::string& name, const Record& record, const SaveFiles::RecordCheck& fits);
  // Writes the record whatever the file holds: a reset of progress is the player's explicit wish.
  void overwrite(SaveFiles& saves, const std::string& name, const Record& record, const SaveFiles::RecordCheck& fits);
  // The record this game should hold for a difficulty that no board is playing: the file's, when another
  // game wrote a playable record there since and this game has nothing further; otherwise `record`.
  Record takeNewer(SaveFiles& saves, const std::string& name, const Record& record, const SaveFiles::RecordCheck& fits);

 private:
  struct Agreed {
    std::optional<std::vector<std::uint8_t>> bytes;  // nothing: the file was missing or unreadable
    Record record;
  };
  // What another game wrote in the file since this game last agreed with it: a record the board can
  // play, or nothing when the file is as this game left it (or holds nothing playable).
  std::optional<GameData> writtenElsewhere(SaveFiles& saves, const std::string& name, const SaveFiles::RecordCheck& fits,
                                           std::optional<std::vector<std::uint8_t>>* bytes = nullptr);
  Agreed& agreedWith(const SaveFiles& saves, const std::string& name);

  std::map<std::string, Agreed> agreed_;  // by the file's path
};

}  // namespace tessarine
