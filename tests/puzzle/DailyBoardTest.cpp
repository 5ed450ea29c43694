// The daily board: calendar dates and day numbers, the seed of a date (fixed forever, so pinned here
// by values worked out apart from the game's code), and the tool's daily command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/DailyBoard.h"

namespace tessarine {
namespace {

// The day number counts days from 1970-01-01, which is day 0.
struct DateCase {
  const char* text;
  std::int32_t dayNumber;
  std::int32_t seed;
};

// Day numbers as `date -u -d DATE +%s` / 86400 gives them; seeds by the formula of DailyBoard.h
// worked out in Python.
const DateCase kDates[] = {
    {"1970-01-01", 0, 2069798194},    {"2026-12-25", 20812, 77985442},  {"2026-12-26", 20813, 1182888893},
    {"2027-01-01", 20819, 318178576}, {"2028-02-29", 21243, 823437539}, {"9999-12-31", 2932896, 63292149},
};

TEST(DailyBoard, EveryDateHasItsDayNumberItsTextAndItsFixedSeed) {
  for (const DateCase& date : kDates) {
    SCOPED_TRACE(date.text);
    const std::optional<CalendarDate> parsed = CalendarDate::parse(date.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->dayNumber(), date.dayNumber);
    // Checks the way back as well, so number, date and text all have to agree with each other.
    EXPECT_EQ(CalendarDate::fromDayNumber(date.dayNumber), *parsed);
    EXPECT_EQ(parsed->text(), date.text);
    EXPECT_EQ(dailySeed(*parsed), date.seed);
  }
}

TEST(DailyBoard, DayNumbersAndDatesAgreeOverCenturiesOfDays) {
  // 150000 days reach from 1970 into 2380, past 2000, which is a leap year, and past 2100, 2200
  // and 2300, which aren't.
  for (std::int32_t day = 0; day < 150000; ++day) {
    const CalendarDate date = CalendarDate::fromDayNumber(day);
    ASSERT_EQ(date.dayNumber(), day) << date.text();
    ASSERT_EQ(CalendarDate::parse(date.text()), date) << date.text();
    const CalendarDate next = CalendarDate::fromDayNumber(day + 1);
    // Two neighbouring days either follow on within a month or the second one is the first of a
    // month.
    ASSERT_TRUE(next.day == date.day + 1 || next.day == 1) << date.text();
  }
}

TEST(DailyBoard, OnlyRealDatesInTheirOwnFormAreRead) {
  // Covers days and months that don't exist, missing digits, other separators, extra characters,
  // and years before 1970 or with five digits. 2100 has no 29 February because it divides by 100
  // but not by 400; 2000, below, divides by both.
  for (const char* text : {"2026-02-29", "2100-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-12-1", "26-12-25", "2026/12/25",
                           "2026-12-25 ", "+026-12-25", "1969-12-31", "10000-01-01", "", "today"}) {
    EXPECT_FALSE(CalendarDate::parse(text).has_value()) << text;
  }
  EXPECT_TRUE(CalendarDate::parse("2000-02-29").has_value());
}

TEST(DailyBoard, NeighbouringDaysGetDifferentValidSeeds) {
  // 0 lies below the smallest valid seed, so the first comparison can't fail by chance.
  std::int32_t previous = 0;
  for (std::int32_t day = 20000; day < 21000; ++day) {
    const std::int32_t seed = dailySeed(CalendarDate::fromDayNumber(day));
    EXPECT_GE(seed, 1);
    EXPECT_NE(seed, previous);
    previous = seed;
  }
}

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

// Takes the command as a function pointer, since the daily and the level command share one
// signature, and keeps both output streams apart for the checks.
CommandRun run(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&), const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = command(arguments, out, err);
  return {code, out.str(), err.str()};
}

TEST(DailyCommand, PrintsTheDaysBoardAsTheLevelCommandPrintsItsMediumLevel) {
  const CommandRun daily = run(tool::runDailyCommand, {"2026-12-25"});
  ASSERT_EQ(daily.code, 0) << daily.err;
  nlohmann::json board = nlohmann::json::parse(daily.out);
  EXPECT_EQ(board["date"], "2026-12-25");
  EXPECT_EQ(board["difficulty"], "Medium");
  // The level number is the date's seed, the same value as in kDates.
  EXPECT_EQ(board["level"], 77985442);
  const CommandRun level = run(tool::runLevelCommand, {"medium", "77985442"});
  ASSERT_EQ(level.code, 0) << level.err;
  // The date is the only thing the daily command adds; without it both outputs have to be equal as
  // JSON, whatever their spacing.
  board.erase("date");
  EXPECT_EQ(board, nlohmann::json::parse(level.out));
}

TEST(DailyCommand, RefusesAnythingButOneDate) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"2026-12-25", "x"}, {"2026-02-30"}, {"tomorrow"}}) {
    const CommandRun refused = run(tool::runDailyCommand, arguments);
    // A refusal ends with code 2 and explains itself on the error stream only, so a reader of the
    // output never gets half a board.
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err, "");
  }
}

}  // namespace
}  // namespace tessarine
