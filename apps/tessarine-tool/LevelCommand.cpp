// tessarine-tool level easy|medium|hard N: the board of level N (1 or more) as JSON, built exactly as the game
// builds it, with every tile's shape, starting orientation and the taps to the maze's own solution, and
// the level's par (the fewest turns that solve it, a turn either way counting one) with one solution at
// par, `parRotations`: the rotation of every tile, [column][row] like a save file's grid, its start plus
// 0..3 clockwise taps (3 being one turn the other way).
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "puzzle/Difficulty.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Par.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine::tool {

namespace {

constexpr int kBadArguments = 2;

void printLevelUsage(std::ostream& err) { err << "usage: tessarine-tool level easy|medium|hard N\n"; }

// A whole decimal 32-bit integer, sign allowed only as a leading '-'; nothing before or after it.
std::optional<std::int32_t> parseLevelNumber(std::string_view text) {
  std::int32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  return value;
}

nlohmann::json tileIndexJson(TileIndex index) { return {{"column", index.column}, {"row", index.row}}; }

nlohmann::json openSidesJson(const Sides& sides) {
  nlohmann::json names = nlohmann::json::array();
  if (sides.north) names.push_back("north");
  if (sides.east) names.push_back("east");
  if (sides.south) names.push_back("south");
  if (sides.west) names.push_back("west");
  return names;
}

nlohmann::json tileJson(const LevelPlan& plan, std::int32_t column, std::int32_t row) {
  const TilePlan& tile = plan.tile(column, row);
  return {
      {"column", column},
      {"row", row},
      {"type", std::string(tileTypeName(tile.type))},
      {"rotation", tile.rotation},
      {"open", openSidesJson(openSides(tile.type, tile.rotation))},
      {"key", std::string(tileKeyName(getTileKey(tile.type, tile.rotation)))},
      {"solutionRotation", tile.solutionRotation},
      {"solutionTaps", tile.solutionTaps},
  };
}

// [column][row], so that parRotations[i][j] is the tile at column i and row j.
nlohmann::json rotationsJson(const Grid<std::int32_t>& rotations) {
  nlohmann::json columns = nlohmann::json::array();
  for (std::int32_t column = 0; column < rotations.columns(); ++column) {
    nlohmann::json rows = nlohmann::json::array();
    for (std::int32_t row = 0; row < rotations.rows(); ++row) rows.push_back(rotations.at(column, row));
    columns.push_back(std::move(rows));
  }
  return columns;
}

nlohmann::json levelJson(GameDifficulty difficulty, const LevelPlan& plan, const FewestTurnSolution& atPar) {
  nlohmann::json tiles = nlohmann::json::array();
  for (std::int32_t column = 0; column < plan.columns(); ++column) {
    for (std::int32_t row = 0; row < plan.rows(); ++row) tiles.push_back(tileJson(plan, column, row));
  }
  return {
      {"difficulty", std::string(difficultyName(difficulty))},
      {"level", plan.level()},
      {"mazeSize", plan.mazeSize()},
      {"columns", plan.columns()},
      {"rows", plan.rows()},
      {"entry", tileIndexJson(plan.entry())},
      {"exit", tileIndexJson(plan.exit())},
      {"tiles", std::move(tiles)},
      {"par", atPar.turns},
      {"parRotations", rotationsJson(atPar.rotations)},
  };
}

}  // namespace

int printLevel(GameDifficulty difficulty, const LevelPlan& plan, std::ostream& out, std::ostream& err,
               const std::vector<std::pair<std::string, std::string>>& extra) {
  const std::optional<FewestTurnSolution> atPar = parSolutionOf(plan);
  if (!atPar) {
    err << "tessarine-tool: could not work out the par\n";  // not reached for the three difficulties
    return 1;
  }
  nlohmann::json level = levelJson(difficulty, plan, *atPar);
  for (const auto& [key, value] : extra) level[key] = value;
  out << level.dump(2) << '\n';
  return 0;
}

int runLevelCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 2) {
    err << "tessarine-tool level: expected a difficulty and a level number\n";
    printLevelUsage(err);
    return kBadArguments;
  }
  const std::optional<GameDifficulty> difficulty = parsePlayableDifficulty(arguments[0]);
  if (!difficulty) {
    err << "tessarine-tool level: unknown difficulty '" << arguments[0] << "' (expected easy, medium or hard)\n";
    return kBadArguments;
  }
  const std::optional<std::int32_t> level = parseLevelNumber(arguments[1]);
  if (!level) {
    err << "tessarine-tool level: '" << arguments[1] << "' is not a 32-bit level number\n";
    return kBadArguments;
  }
  if (*level < 1) {
    err << "tessarine-tool level: levels start at 1; the game never builds level " << *level << '\n';
    return kBadArguments;
  }
  const std::optional<LevelPlan> plan = LevelPlan::build(mazeSizeFor(*difficulty), *level);
  if (!plan) {
    err << "tessarine-tool level: could not build the board\n";  // not reached for the three difficulties
    return 1;
  }
  return printLevel(*difficulty, *plan, out, err);
}

}  // namespace tessarine::tool
