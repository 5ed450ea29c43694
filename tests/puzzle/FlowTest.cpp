/*
 * Builds small boards from strings, floods them with computeFlow and writes the water back as
 * text, so that the wet tiles, the bottom pipe and the solved flag can be compared with values
 * worked out by hand. Water enters from above at the top tile of the middle column and passes only
 * where two facing sides are both open. A board is solved only when no tile is left dry and the
 * bottom pipe is wet too.
 */
#include "puzzle/Flow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessarine {
namespace {

// A board from columns of pieces, each column listed from the bottom row up: a shape letter
// (S straight, C corner, T, X cross, E error) followed by its rotation, e.g. "S0" or "C-1".
Grid<TileOrientation> board(const std::vector<std::vector<std::string>>& columns) {
  // The first column sets the number of rows, so there must be at least one column and all must be
  // equally long.
  Grid<TileOrientation> grid(static_cast<std::int32_t>(columns.size()), static_cast<std::int32_t>(columns.front().size()));
  for (std::int32_t i = 0; i < grid.columns(); ++i) {
    for (std::int32_t j = 0; j < grid.rows(); ++j) {
      const std::string& piece = columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      // A letter's place in this string is its TileType value: "C-1" gives index 1, Corner, with
      // rotation -1. Reordering the enum would change the boards.
      const std::string shapes = "SCTXE";
      grid.at(i, j) = TileOrientation{static_cast<TileType>(shapes.find(piece[0])), std::stoi(piece.substr(1))};
    }
  }
  return grid;
}

std::string wetMap(const FlowResult& result) {
  std::string map;
  for (std::int32_t i = 0; i < result.water.columns(); ++i) {
    if (i > 0) map += '|';
    for (std::int32_t j = 0; j < result.water.rows(); ++j) map += result.water.at(i, j) == Water::Wet ? 'w' : '.';
  }
  return map;
}

struct FlowCase {
  const char* name;
  std::vector<std::vector<std::string>> columns;
  const char* wet;  // per column, bottom row first
  bool bottomPipeWet;
  bool solved;
};

TEST(Flow, WaterFollowsFacingOpenSidesFromTheEntry) {
  // In the case of the open side facing a closed one, water enters T3 at the top of column 1,
  // which is closed to the south, so it goes west into C0 and down through S0. The C0 below is
  // open only east and south, so the water stops there: ".ww|..w".
  const std::vector<FlowCase> cases = {
      {"a straight column carries the water through", {{"S0", "S2", "S4"}}, "www", true, true},
      {"the rotation is read modulo 4, negative values too", {{"S-2", "S1002", "S-4"}}, "www", true, true},
      {"an entry closed to the north lets nothing in", {{"S0", "S0", "S1"}}, "...", false, false},
      {"an exit closed to the south keeps the bottom pipe dry", {{"C3", "S0", "S0"}}, "www", false, false},
      {"open sides facing the border do no harm", {{"X0", "X1", "T0"}}, "www", true, true},
      {"a closed neighbour stops the water", {{"S0", "S1", "S0"}}, "..w", false, false},
      // Entry column 1: the water reaches the bottom pipe but misses column 0.
      {"the bottom pipe can be wet while a tile is dry", {{"S1", "S1", "S1"}, {"S0", "S0", "S0"}}, "...|www", true, false},
      {"a branch through a side column completes the board", {{"C3", "S0", "C0"}, {"T2", "S0", "T3"}}, "www|www", true, true},
      {"an open side facing a closed one does not connect", {{"C0", "S0", "C0"}, {"T2", "S0", "T3"}}, ".ww|..w", false, false},
      {"error pieces take no water", {{"E0", "E1", "S0"}}, "..w", false, false},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FlowResult result = computeFlow(board(c.columns));
    EXPECT_EQ(wetMap(result), c.wet);
    EXPECT_EQ(result.bottomPipeWet, c.bottomPipeWet);
    EXPECT_EQ(result.solved, c.solved);
    EXPECT_EQ(isSolved(board(c.columns)), c.solved);
  }
}

// No tile is dry here, yet an empty board must not count as solved.
TEST(Flow, EmptyBoardHoldsNoWater) {
  const FlowResult result = computeFlow(Grid<TileOrientation>());
  EXPECT_EQ(result.water.size(), 0U);
  EXPECT_FALSE(result.bottomPipeWet);
  EXPECT_FALSE(result.solved);
}

}  // namespace
}  // namespace tessarine
