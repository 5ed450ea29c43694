// tessarine-tool daily YYYY-MM-DD: the daily board of that date as JSON, in the form of the level
// command (the daily board is the Medium level whose number is the date's seed), with its date.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/DailyBoard.h"
#include "puzzle/LevelPlan.h"

namespace tessarine::tool {

namespace {
constexpr int kBadArguments = 2;
}  // namespace

int runDailyCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) {
    err << "tessarine-tool daily: expected a date\nusage: tessarine-tool daily YYYY-MM-DD\n";
    return kBadArguments;
  }
  const std::optional<CalendarDate> date = CalendarDate::parse(arguments[0]);
  if (!date) {
    err << "tessarine-tool daily: '" << arguments[0] << "' is not a date YYYY-MM-DD from 1970-01-01 to 9999-12-31\n";
    return kBadArguments;
  }
  const std::optional<LevelPlan> plan = LevelPlan::build(mazeSizeFor(kDailyDifficulty), dailySeed(*date));
  if (!plan) {
    err << "tessarine-tool daily: could not build the board\n";  // not reached for the Medium size
    return 1;
  }
  return printLevel(kDailyDifficulty, *plan, out, err, {{"date", date->text()}});
}

}  // namespace tessarine::tool
