// The words a player who listens to the board hears for each piece.
#include "puzzle/TileDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarine {
namespace {

// The facts are listed as type, rotation, full of water, locked.
struct PieceCase {
  TileFacts facts;
  std::string words;
};

TEST(TileDescription, APieceSaysItsShapeItsOpenSidesItsWaterAndItsLock) {
  // Rotations beyond 3 are read modulo 4: the straight at 5 lies as at 1, open east and west, and
  // the corner at 7 as at 3, open north and east. The lock is mentioned only when set, while a
  // piece without water is called dry.
  const std::vector<PieceCase> cases = {
      {{TileType::Straight, 0, false, false}, "straight, open north and south, dry"},
      {{TileType::Straight, 5, true, false}, "straight, open east and west, full of water"},
      {{TileType::Corner, 7, false, false}, "corner, open north and east, dry"},
      {{TileType::Corner, 1, true, false}, "corner, open south and west, full of water"},
      {{TileType::T, 1, false, false}, "T-junction, open east, south and west, dry"},
      {{TileType::T, 3, false, true}, "T-junction, open north, east and west, dry, locked"},
      {{TileType::Cross, 6, true, true}, "cross, open on every side, full of water, locked"},
      {{TileType::Error, 0, false, false}, "no pipe, closed, dry"},
  };
  for (const PieceCase& each : cases) EXPECT_EQ(describePiece(each.facts), each.words) << each.words;
}

TEST(TileDescription, RowsCountFromTheTopAndTheMainPipesAreNamedWhereTheyJoin) {
  // Board rows count from 0 at the bottom and spoken ones from 1 at the top, so row 4 of 5 is
  // spoken as 5 - 4 = 1 and row 0 as 5. Columns only gain 1.
  const TileFacts straight{TileType::Straight, 0, true, false};
  // An Easy board: 3 columns, 5 rows; the entry is [1, 4], the exit [1, 0].
  EXPECT_EQ(describeTile(straight, {1, 4}, 3, 5),
            "Row 1, column 2: straight, open north and south, full of water, under the top main pipe");
  EXPECT_EQ(describeTile(straight, {1, 0}, 3, 5),
            "Row 5, column 2: straight, open north and south, full of water, above the bottom main pipe");
  EXPECT_EQ(describeTile(straight, {0, 2}, 3, 5), "Row 3, column 1: straight, open north and south, full of water");
  // Standing in the top row is not enough to be under the main pipe: column 2 is not the entry's
  // column.
  EXPECT_EQ(describeTile(straight, {2, 4}, 3, 5), "Row 1, column 3: straight, open north and south, full of water");
}

}  // namespace
}  // namespace tessarine
