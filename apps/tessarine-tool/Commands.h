#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/Difficulty.h"

namespace tessarine {
class LevelPlan;
}

namespace tessarine::tool {

// Each command takes the words after its name and returns the process exit code.
int runLevelCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int runDailyCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int runSaveCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err);

// Prints a board as the level command does, with `extra` text fields (the daily command's date); returns
// the exit code.
int printLevel(GameDifficulty difficulty, const LevelPlan& plan, std::ostream& out, std::ostream& err,
               const std::vector<std::pair<std::string, std::string>>& extra = {});

}  // namespace tessarine::tool
