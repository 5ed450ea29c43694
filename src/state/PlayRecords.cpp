/*
 * Counts solved levels and daily boards, and turns those counts into JSON and back. The note
 * functions update a record in place, and a counter that goes up by one stops at kMost. toJson
 * writes the records, and fromJson builds a fresh set through Reader, which checks one value at a
 * time and remembers a failure. A failure anywhere makes fromJson return nothing, so a caller
 * never receives half-read records.
 */
#include "state/PlayRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "puzzle/CalendarDate.h"

namespace tessarine {

namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

// Counts stop at the largest 32-bit number rather than wrap.
void countOne(std::int32_t& count) {
  if (count < kMost) ++count;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Noting play

void LevelRecord::noteSolve(std::int32_t moves, float seconds, std::int32_t par) {
  countOne(solved);
  // A negative time or move count is stored as 0. Reader rejects negative values, so one kept as
  // it came would make the whole file unusable at the next reading.
  if (!bestTime || seconds < *bestTime) bestTime = std::max(0.0F, seconds);
  if (!fewestMoves || moves < *fewestMoves) fewestMoves = std::max(0, moves);
  // Par is the fewest turns that solve the level, so no fewer moves can solve it: a lower count comes
  // only from a damaged record, and is not at par, as the win moment says.
  const bool atPar = par >= 0 && moves == par;
  // With par 14, a solve in 14 moves lengthens the run, while 13 or 15 moves end it, and so does
  // an unknown par.
  if (!atPar) {
    parRun = 0;
    return;
  }
  countOne(solvedAtPar);
  countOne(parRun);
  longestParRun = std::max(longestParRun, parRun);
}

void DailyRecord::notePlayed(std::int32_t day) {
  // Days have to move forward: after day 100, noting day 100 again or day 99 counts nothing.
  if (lastPlayed && *lastPlayed >= day) return;
  lastPlayed = day;
  countOne(daysPlayed);
}

void DailyRecord::noteSolve(std::int32_t day, bool atPar) {
  if (lastSolved && *lastSolved >= day) return;
  // A board solved is a board played, also when its start was not noted (a file kept from before).
  notePlayed(day);
  // The streak has to be worked out while lastSolved still holds the previous solved day. With
  // lastSolved 100 and streak 4, solving day 101 gives 5 and solving day 103 gives 1. The cap
  // before adding keeps the sum from overflowing.
  streak = lastSolved && *lastSolved == day - 1 ? std::min(streak, kMost - 1) + 1 : 1;
  longestStreak = std::max(longestStreak, streak);
  lastSolved = day;
  countOne(daysSolved);
  if (atPar) countOne(daysAtPar);
}

std::int32_t DailyRecord::currentStreak(std::int32_t today) const {
  // A missed day does not reset the stored streak, it only makes it read as 0. Last solved on day
  // 100, the streak still stands on day 101 and is 0 from day 102.
  if (!lastSolved || *lastSolved < today - 1) return 0;
  return streak;
}

LevelRecord* PlayRecords::of(GameDifficulty difficulty) {
  switch (difficulty) {
    case GameDifficulty::Easy: return &easy;
    case GameDifficulty::Medium: return &medium;
    case GameDifficulty::Hard: return &hard;
    case GameDifficulty::NotSet: break;
  }
  return nullptr;
}

// Casting const away changes nothing, as the other overload only picks an address, and the pointer
// returned here is const again.
const LevelRecord* PlayRecords::of(GameDifficulty difficulty) const { return const_cast<PlayRecords*>(this)->of(difficulty); }

// ---------------------------------------------------------------------------------------------------
// The file's text

namespace {

using Json = nlohmann::json;

Json levelJson(const LevelRecord& record) {
  // Absent values are written as null, which the optional readers take as absent again.
  Json text = {{"solved", record.solved}, {"solvedAtPar", record.solvedAtPar}, {"bestTime", nullptr},
               {"fewestMoves", nullptr},  {"parRun", record.parRun},           {"longestParRun", record.longestParRun}};
  if (record.bestTime) text["bestTime"] = *record.bestTime;
  if (record.fewestMoves) text["fewestMoves"] = *record.fewestMoves;
  return text;
}

Json dayJson(const std::optional<std::int32_t>& day) { return day ? Json(CalendarDate::fromDayNumber(*day).text()) : Json(nullptr); }

Json dailyJson(const DailyRecord& record) {
  return {{"daysPlayed", record.daysPlayed},         {"daysSolved", record.daysSolved},
          {"daysAtPar", record.daysAtPar},           {"streak", record.streak},
          {"longestStreak", record.longestStreak},   {"lastPlayed", dayJson(record.lastPlayed)},
          {"lastSolved", dayJson(record.lastSolved)}};
}

// Reading: every value is checked for its kind and range; one bad value makes the whole file unusable.
class Reader {
 public:
  explicit Reader(const Json& object) : object_(object) {}
  bool ok() const { return ok_; }

  // A missing key leaves the caller's value as it was. So does a bad one, but that also clears
  // ok_, which then stays false.
  void count(const char* key, std::int32_t& into) {
    if (!object_.contains(key)) return;
    const Json& value = object_.at(key);
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > kMost) {
      ok_ = false;
      return;
    }
    into = value.get<std::int32_t>();
  }
  void optionalCount(const char* key, std::optional<std::int32_t>& into) {
    if (!object_.contains(key) || object_.at(key).is_null()) return;
    // Read through a local, so that a bad value leaves the optional as it was instead of setting
    // it to 0.
    std::int32_t value = 0;
    count(key, value);
    if (ok_) into = value;
  }
  void optionalSeconds(const char* key, std::optional<float>& into) {
    if (!object_.contains(key) || object_.at(key).is_null()) return;
    const Json& value = object_.at(key);
    // The range is tested as a double, before narrowing: 1e39 is finite as a double but too large
    // for a float.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0 ||
        value.get<double>() > std::numeric_limits<float>::max()) {
      ok_ = false;
      return;
    }
    into = value.get<float>();
  }
  void optionalDay(const char* key, std::optional<std::int32_t>& into) {
    if (!object_.contains(key) || object_.at(key).is_null()) return;
    const Json& value = object_.at(key);
    const std::optional<CalendarDate> date = value.is_string() ? CalendarDate::parse(value.get<std::string>()) : std::nullopt;
    if (!date) {
      ok_ = false;
      return;
    }
    into = date->dayNumber();
  }

 private:
  const Json& object_;
  bool ok_ = true;
};

bool readLevel(const Json& text, const char* key, LevelRecord& record) {
  if (!text.contains(key)) return true;
  if (!text.at(key).is_object()) return false;
  // The calls need no check in between, since ok_ keeps an earlier failure. The record may be
  // partly filled when this returns false.
  Reader reader(text.at(key));
  reader.count("solved", record.solved);
  reader.count("solvedAtPar", record.solvedAtPar);
  reader.optionalSeconds("bestTime", record.bestTime);
  reader.optionalCount("fewestMoves", record.fewestMoves);
  reader.count("parRun", record.parRun);
  reader.count("longestParRun", record.longestParRun);
  return reader.ok();
}

bool readDaily(const Json& text, DailyRecord& record) {
  if (!text.contains("daily")) return true;
  if (!text.at("daily").is_object()) return false;
  Reader reader(text.at("daily"));
  reader.count("daysPlayed", record.daysPlayed);
  reader.count("daysSolved", record.daysSolved);
  reader.count("daysAtPar", record.daysAtPar);
  reader.count("streak", record.streak);
  reader.count("longestStreak", record.longestStreak);
  reader.optionalDay("lastPlayed", record.lastPlayed);
  reader.optionalDay("lastSolved", record.lastSolved);
  return reader.ok();
}

}  // namespace

Json PlayRecords::toJson() const {
  return {{"easy", levelJson(easy)}, {"medium", levelJson(medium)}, {"hard", levelJson(hard)}, {"daily", dailyJson(daily)}};
}

std::optional<PlayRecords> PlayRecords::fromJson(const Json& text) {
  if (!text.is_object()) return std::nullopt;
  PlayRecords records;
  if (!readLevel(text, "easy", records.easy) || !readLevel(text, "medium", records.medium) || !readLevel(text, "hard", records.hard) ||
      !readDaily(text, records.daily)) {
    return std::nullopt;
  }
  return records;
}

}  // namespace tessarine
