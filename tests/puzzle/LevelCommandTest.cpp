/*
 * Runs the level command in-process, with string streams in place of the console, and checks its
 * exit code, its JSON and its error text. Boards that print are compared with a LevelPlan built
 * directly from the same maze size and level, so the command is held to the puzzle model and not
 * to a copied listing. Refused arguments must give exit code 2, a message on the error stream and
 * nothing on the output stream.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {
namespace {

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

CommandRun runLevel(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = tool::runLevelCommand(arguments, out, err);
  return CommandRun{code, out.str(), err.str()};
}

TEST(LevelCommand, PrintsTheWholeBoardAsJson) {
  const CommandRun run = runLevel({"easy", "1"});
  // Parsing throws on text that is not JSON, so a failed run stops here and shows the command's
  // own message.
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json board = nlohmann::json::parse(run.out);
  EXPECT_EQ(board["difficulty"], "Easy");
  EXPECT_EQ(board["level"], 1);
  EXPECT_EQ(board["mazeSize"], 3);
  EXPECT_EQ(board["columns"], 3);
  EXPECT_EQ(board["rows"], 5);
  EXPECT_EQ(board["entry"], (nlohmann::json{{"column", 1}, {"row", 4}}));
  EXPECT_EQ(board["exit"], (nlohmann::json{{"column", 1}, {"row", 0}}));

  const LevelPlan expected = *LevelPlan::build(3, 1);
  const nlohmann::json& tiles = board["tiles"];
  // The loop below indexes this array without a bounds check, so a wrong count must end the test
  // first.
  ASSERT_EQ(tiles.size(), 15U);
  const std::set<std::string> types = {"Straight", "Corner", "T", "Cross"};
  const std::set<std::string> sides = {"north", "east", "south", "west"};
  // The index runs in step with both loops, which pins the order of the tiles: column by column,
  // each from the bottom row up.
  std::size_t index = 0;
  for (std::int32_t column = 0; column < 3; ++column) {
    for (std::int32_t row = 0; row < 5; ++row, ++index) {
      const nlohmann::json& tile = tiles[index];
      const TilePlan& plan = expected.tile(column, row);
      EXPECT_EQ(tile["column"], column);
      EXPECT_EQ(tile["row"], row);
      EXPECT_TRUE(types.contains(tile["type"].get<std::string>()));
      EXPECT_EQ(tile["rotation"], plan.rotation);
      EXPECT_EQ(tile["solutionRotation"], plan.solutionRotation);
      EXPECT_EQ(tile["solutionTaps"], plan.solutionTaps);
      EXPECT_TRUE(tile["key"].is_string());
      ASSERT_TRUE(tile["open"].is_array());
      for (const auto& side : tile["open"]) EXPECT_TRUE(sides.contains(side.get<std::string>()));
    }
  }
}

TEST(LevelCommand, OneTileIsDescribedInFull) {
  // Hard level 1, tile [3, 8]: the entry, whose facts the puzzle model gives.
  const nlohmann::json board = nlohmann::json::parse(runLevel({"hard", "1"}).out);
  const LevelPlan expected = *LevelPlan::build(7, 1);
  const TilePlan& entry = expected.tile(3, 8);
  // Each column holds 9 tiles, so tile [3, 8] is at 3 * 9 + 8 = 35.
  const nlohmann::json& tile = board["tiles"][3 * 9 + 8];
  EXPECT_EQ(tile["column"], 3);
  EXPECT_EQ(tile["row"], 8);
  EXPECT_EQ(tile["type"], std::string(tileTypeName(entry.type)));
  EXPECT_EQ(tile["key"], std::string(tileKeyName(getTileKey(entry.type, entry.rotation))));
  // JSON arrays compare element by element, so the sides must be printed in this order: north,
  // east, south, west.
  nlohmann::json open = nlohmann::json::array();
  const Sides sides = openSides(entry.type, entry.rotation);
  if (sides.north) open.push_back("north");
  if (sides.east) open.push_back("east");
  if (sides.south) open.push_back("south");
  if (sides.west) open.push_back("west");
  EXPECT_EQ(tile["open"], open);
}

TEST(LevelCommand, AcceptsEveryLevelTheGameBuildsUpToTheLargest32BitOneInAnyLetterCase) {
  // The last level is 2^31 - 1, the largest that fits; one more is refused in the test below.
  for (const auto& arguments : std::vector<std::vector<std::string>>{{"Medium", "77"}, {"HARD", "1"}, {"easy", "2147483647"}}) {
    const CommandRun run = runLevel(arguments);
    EXPECT_EQ(run.code, 0) << arguments[0] << " " << arguments[1] << ": " << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["level"], std::stoll(arguments[1]));
  }
}

TEST(LevelCommand, RejectsBadArgumentsWithExitCodeTwo) {
  // The number must be the whole argument: no blank, plus sign, fraction or trailing letters.
  // 2147483648 is one past the 32-bit range, and the twenty-digit number does not fit in 64 bits
  // either. "notset" names a difficulty that exists but cannot be played.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"easy"},
      {"easy", "1", "2"},
      {"nightmare", "1"},
      {"notset", "1"},
      {"easy", ""},
      {"easy", "x"},
      {"easy", "12abc"},
      {"easy", "1.5"},
      {"easy", " 1"},
      {"easy", "+1"},
      {"easy", "2147483648"},
      {"easy", "-2147483649"},
      {"easy", "99999999999999999999"},
      // the game's levels start at 1
      {"easy", "0"},
      {"HARD", "-5"},
      {"medium", "-2147483648"},
  };
  for (const auto& arguments : cases) {
    const CommandRun run = runLevel(arguments);
    // The quotes make an empty or blank-led argument visible in a failure message.
    std::string shown;
    for (const auto& word : arguments) shown += "'" + word + "' ";
    EXPECT_EQ(run.code, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err.find("tessarine-tool level:"), std::string::npos) << shown;
  }
}

TEST(LevelCommand, ALevelBelowOneIsRefusedWithTheReason) {
  const CommandRun run = runLevel({"easy", "0"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "tessarine-tool level: levels start at 1; the game never builds level 0\n");
}

}  // namespace
}  // namespace tessarine
