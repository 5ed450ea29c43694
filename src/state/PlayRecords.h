#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "puzzle/Difficulty.h"

namespace tessarine {

// What the player has done on one difficulty: how many levels solved and how many of them at par, the
// best time and the fewest moves of any level solved, and the run of levels solved at par one after
// another (a level solved above par ends it), now and at its longest.
struct LevelRecord {
  std::int32_t solved = 0;
  std::int32_t solvedAtPar = 0;
  std::optional<float> bestTime;  // seconds; none before the first level solved
  std::optional<std::int32_t> fewestMoves;
  std::int32_t parRun = 0;
  std::int32_t longestParRun = 0;

  // A level solved in `moves` turns and `seconds`, whose par is `par` (below 0: unknown, never at par);
  // at par means in exactly par moves.
  void noteSolve(std::int32_t moves, float seconds, std::int32_t par);

  friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

// What the player has done on the daily boards, by day number (days since 1970-01-01): the days whose
// board was started, solved and solved at par, and the streak of days solved one after another.
struct DailyRecord {
  std::int32_t daysPlayed = 0;
  std::int32_t daysSolved = 0;
  std::int32_t daysAtPar = 0;
  // The run of days solved that ends on lastSolved; it is the current streak until a day is missed.
  std::int32_t streak = 0;
  std::int32_t longestStreak = 0;
  std::optional<std::int32_t> lastPlayed;
  std::optional<std::int32_t> lastSolved;

  // A day's board started; counted once per day.
  void notePlayed(std::int32_t day);
  // A day's board solved; counted once per day, and a day before the last one solved counts nothing.
  void noteSolve(std::int32_t day, bool atPar);
  // The streak as it stands on `today`: still alive while yesterday's or today's board was solved.
  std::int32_t currentStreak(std::int32_t today) const;

  friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

// Everything the Records page shows, kept in the records file.
struct PlayRecords {
  LevelRecord easy;
  LevelRecord medium;
  LevelRecord hard;
  DailyRecord daily;

  // The record of a playable difficulty; null for NotSet.
  LevelRecord* of(GameDifficulty difficulty);
  const LevelRecord* of(GameDifficulty difficulty) const;

  // The records file's text: an object with "easy", "medium", "hard" and "daily"; days as "YYYY-MM-DD".
  nlohmann::json toJson() const;
  // Nothing when the text is not such an object or a value is of the wrong kind or out of range; keys
  // it does not know are ignored and missing ones read as nothing done.
  static std::optional<PlayRecords> fromJson(const nlohmann::json& text);

  friend bool operator==(const PlayRecords&, const PlayRecords&) = default;
};

}  // namespace tessarine
