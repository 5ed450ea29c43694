// The records and the daily board's progress: what a solve does to a difficulty's record, the daily
// streak across days, and the two files with their damage paths.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/storage/FileSystem.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/DailyBoard.h"
#include "state/DailyProgressFile.h"
#include "state/PlayRecords.h"
#include "state/RecordsFile.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// The arguments of one noteSolve call, in its order: moves, seconds, par. The cases use a par of
// -1 for a level whose par is not known.
struct Solve {
  std::int32_t moves;
  float seconds;
  std::int32_t par;
};

struct SolvesCase {
  const char* name;
  std::vector<Solve> solves;
  LevelRecord expected;
};

// Fills the fields by position so that a case fits on one line. Five of the six arguments are
// plain integers, so two in the wrong order still compile: the order is solved, at par, best time,
// fewest moves, current run, longest run.
LevelRecord recordOf(std::int32_t solved, std::int32_t atPar, float best, std::int32_t fewest, std::int32_t run, std::int32_t longest) {
  LevelRecord record;
  record.solved = solved;
  record.solvedAtPar = atPar;
  record.bestTime = best;
  record.fewestMoves = fewest;
  record.parRun = run;
  record.longestParRun = longest;
  return record;
}

TEST(LevelRecord, SolvesCountTheirBestsAndTheRunAtPar) {
  // In the last case the solves are 9 of 9, 8 of 8, 10 of 8 and 4 of 4. The run at par goes 1, 2,
  // 0, 1, so it ends at 1 with a longest of 2, and three of the four solves count as at par. In
  // the case before it, the best time of 10 comes from the first solve and the fewest moves, 5,
  // from the second.
  const SolvesCase cases[] = {
      {"one at par", {{9, 40.0F, 9}}, recordOf(1, 1, 40.0F, 9, 1, 1)},
      {"one above par", {{12, 40.0F, 9}}, recordOf(1, 0, 40.0F, 12, 0, 0)},
      {"below par (only a damaged record) is not at par", {{7, 40.0F, 9}}, recordOf(1, 0, 40.0F, 7, 0, 0)},
      {"an unknown par is never at par", {{0, 1.0F, -1}}, recordOf(1, 0, 1.0F, 0, 0, 0)},
      {"bests come from different levels", {{20, 10.0F, 20}, {5, 30.0F, 4}}, recordOf(2, 1, 10.0F, 5, 0, 1)},
      {"a level above par ends the run, the longest stays",
       {{9, 5.0F, 9}, {8, 5.0F, 8}, {10, 5.0F, 8}, {4, 5.0F, 4}},
       recordOf(4, 3, 5.0F, 4, 1, 2)},
  };
  for (const SolvesCase& test : cases) {
    SCOPED_TRACE(test.name);
    // A fresh record for each case, since noteSolve adds to what the record already holds.
    LevelRecord record;
    for (const Solve& solve : test.solves) record.noteSolve(solve.moves, solve.seconds, solve.par);
    EXPECT_EQ(record, test.expected);
  }
}

// Days counted from 1970-01-01, so neighbouring dates differ by one and the tests can write
// kChristmas + 1 for the next day.
constexpr std::int32_t kChristmas = 20812;  // 2026-12-25

// The streak depends on the day it is asked for: currentStreak takes today's day number and
// compares it with the last solved day, without a solve or a reset in between.
TEST(DailyRecord, TheStreakGrowsOnFollowingDaysAndBreaksOnAMissedOne) {
  DailyRecord daily;
  daily.notePlayed(kChristmas);
  daily.noteSolve(kChristmas, true);
  daily.noteSolve(kChristmas + 1, false);
  EXPECT_EQ(daily.currentStreak(kChristmas + 1), 2);
  EXPECT_EQ(daily.currentStreak(kChristmas + 2), 2) << "alive until the end of the next day";
  EXPECT_EQ(daily.currentStreak(kChristmas + 3), 0) << "a day missed";
  // The solve after the gap starts a new streak at 1, while the longest stays at 2 from the first
  // two days.
  daily.noteSolve(kChristmas + 3, true);
  EXPECT_EQ(daily.currentStreak(kChristmas + 3), 1);
  EXPECT_EQ(daily.longestStreak, 2);
  // notePlayed was called for the first day only, so a solve also counts its day as played, and
  // the solve on the first day does not count that day a second time.
  EXPECT_EQ(daily.daysPlayed, 3);
  EXPECT_EQ(daily.daysSolved, 3);
  EXPECT_EQ(daily.daysAtPar, 2);
}

// Repeating a day changes no count, and a solve five days before the last one leaves the counts,
// the streak and lastSolved as they were. A clock set back therefore earns nothing.
TEST(DailyRecord, ADayCountsOnceAndAnEarlierDayNotAtAll) {
  DailyRecord daily;
  daily.notePlayed(kChristmas);
  daily.notePlayed(kChristmas);
  daily.noteSolve(kChristmas, true);
  daily.noteSolve(kChristmas, true);
  daily.noteSolve(kChristmas - 5, true);
  EXPECT_EQ(daily.daysPlayed, 1);
  EXPECT_EQ(daily.daysSolved, 1);
  EXPECT_EQ(daily.daysAtPar, 1);
  EXPECT_EQ(daily.streak, 1);
  EXPECT_EQ(daily.lastSolved, kChristmas);
}

// Medium is left without a solve on purpose: the test of the text needs a difficulty that has no
// best time. Easy is solved at par and hard above it, 60 moves against 40.
PlayRecords someRecords() {
  PlayRecords records;
  records.easy.noteSolve(9, 41.5F, 9);
  records.hard.noteSolve(60, 300.0F, 40);
  records.daily.noteSolve(kChristmas, true);
  return records;
}

TEST(PlayRecords, TheFilesTextReadsBackAsWritten) {
  const PlayRecords records = someRecords();
  const nlohmann::json text = records.toJson();
  EXPECT_EQ(text["daily"]["lastSolved"], "2026-12-25");
  EXPECT_TRUE(text["medium"]["bestTime"].is_null());
  // Going through dump and parse checks the written text and not just the json object in memory,
  // where a number could keep a type that the text does not carry.
  EXPECT_EQ(PlayRecords::fromJson(nlohmann::json::parse(text.dump())), records);
  EXPECT_EQ(PlayRecords::fromJson(nlohmann::json::object()), PlayRecords{}) << "missing keys read as nothing done";
}

// All of these parse as JSON, so it is fromJson that has to refuse them. 4294967296 is 2 to the
// power of 32: cut down to 32 bits it would become 0 and pass for a valid count. 2026-02-30 has
// the form of a date but is not in the calendar.
TEST(PlayRecords, AValueOfTheWrongKindOrRangeMakesTheTextUnusable) {
  const char* damaged[] = {
      R"([1, 2])",
      R"({"easy": 3})",
      R"({"easy": {"solved": -1}})",
      R"({"easy": {"solved": 1.5}})",
      R"({"easy": {"solved": 4294967296}})",
      R"({"medium": {"bestTime": "fast"}})",
      R"({"hard": {"bestTime": -2}})",
      R"({"daily": {"lastSolved": "2026-02-30"}})",
      R"({"daily": {"streak": "7"}})",
  };
  for (const char* text : damaged) EXPECT_FALSE(PlayRecords::fromJson(nlohmann::json::parse(text)).has_value()) << text;
}

class DataFiles : public ::testing::Test {
 protected:
  std::string folder() const { return dir.path(); }
  std::string read(const std::string& name) const { return files::readText(dir.file(name)).value_or("<none>"); }
  void write(const std::string& name, const std::string& text) const { ASSERT_TRUE(files::writeAtomically(dir.file(name), text)); }

  testsupport::TempDir dir;
  Log log;
};

TEST_F(DataFiles, RecordsSurviveBeingWrittenAndReadAgain) {
  RecordsFile records(folder(), log);
  EXPECT_EQ(records.load(), PlayRecords{}) << "no file is no records";
  ASSERT_TRUE(records.save(someRecords()));
  // A new RecordsFile does the reading, so the records have to come from the disk and not from the
  // object that saved them.
  EXPECT_EQ(RecordsFile(folder(), log).load(), someRecords());
  // update works on what is stored: the one Easy solve saved above plus this one makes 2.
  ASSERT_TRUE(records.update([](PlayRecords& all) { all.easy.noteSolve(3, 2.0F, 3); }));
  EXPECT_EQ(RecordsFile(folder(), log).load().easy.solved, 2);
}

TEST_F(DataFiles, DamagedRecordsAreKeptAsideAndStartedAfresh) {
  for (const char* damage : {"{\"easy\": {\"solved\": \"many\"}}", "not json at all", ""}) {
    SCOPED_TRACE(damage);
    write(RecordsFile::kName, damage);
    // The rounds share one folder and one log. Without the clear, the message of an earlier round
    // would satisfy the check below, and the copy kept aside has to be replaced by this round's
    // damage.
    log.clear();
    RecordsFile records(folder(), log);
    // There is no load before this call, so update has to find the damage by itself and move the
    // file aside before it writes the new one.
    ASSERT_TRUE(records.update([](PlayRecords& all) { all.medium.noteSolve(5, 9.0F, 5); }));
    EXPECT_EQ(read("records.json.unreadable"), damage) << "the damaged file is kept";
    EXPECT_TRUE(log.contains("'records.json' cannot be used")) << "and the log says so";
    PlayRecords expected;
    expected.medium.noteSolve(5, 9.0F, 5);
    EXPECT_EQ(RecordsFile(folder(), log).load(), expected) << "the records started afresh";
  }
}

DailyProgress halfPlayed(std::int32_t day) {
  DailyProgress progress;
  progress.day = day;
  progress.record.level = dailySeed(CalendarDate::fromDayNumber(day));
  progress.record.rotations = Grid<std::int32_t>(5, 7, 2);
  // The last cell of the 5 by 7 grid. With column and row swapped the place would lie outside it,
  // so a mix-up of the two cannot go unnoticed.
  progress.record.rotations->at(4, 6) = 9;
  progress.record.moves = 7;
  progress.record.time = 12.5F;
  return progress;
}

TEST_F(DataFiles, TheDailyBoardsProgressReadsBackAsWritten) {
  DailyProgressFile daily(folder(), log);
  EXPECT_FALSE(daily.load().has_value());
  ASSERT_TRUE(daily.save(halfPlayed(kChristmas)));
  EXPECT_EQ(DailyProgressFile(folder(), log).load(), halfPlayed(kChristmas));
  const nlohmann::json text = nlohmann::json::parse(read("daily.json"));
  EXPECT_EQ(text["date"], "2026-12-25");
  EXPECT_EQ(text["rotations"][4][6], 9) << "indexed [column][row]";
}

TEST_F(DataFiles, ADailyFileThatHoldsNoPlayableBoardOfItsDateIsKeptAside) {
  const nlohmann::json good = nlohmann::json::parse(
      R"({"date": "2026-12-25", "level": 77985442, "moves": 3, "time": 1.5, "rotations": null})");
  // Changes one key in a copy of the good record, so a refusal can only come from that key.
  auto with = [&good](const char* key, const nlohmann::json& value) {
    nlohmann::json changed = good;
    changed[key] = value;
    return changed.dump();
  };
  // The level belongs to the date, so a number one higher is refused although it is a valid
  // integer. Of the two grids, the first has columns of unequal length, and the second is a proper
  // 2 by 2 grid but not of the board's size.
  const std::string damaged[] = {
      "{",
      with("level", 77985443),
      with("date", "2026-12-32"),
      with("moves", -1),
      with("time", "soon"),
      with("rotations", nlohmann::json::parse("[[0, 1], [2]]")),
      with("rotations", nlohmann::json::parse("[[0, 1], [2, 3]]")),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    write(DailyProgressFile::kName, text);
    log.clear();
    EXPECT_FALSE(DailyProgressFile(folder(), log).load().has_value());
    EXPECT_EQ(read("daily.json.unreadable"), text);
    EXPECT_TRUE(log.contains("'daily.json' cannot be used"));
  }
  // The unchanged record must load, or the refusals above could come from something that all the
  // texts share.
  write(DailyProgressFile::kName, good.dump());
  EXPECT_TRUE(DailyProgressFile(folder(), log).load().has_value()) << "a board not yet turned has no rotations";
}

}  // namespace
}  // namespace tessarine
