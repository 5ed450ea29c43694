// The puzzle's flood fill against the recursive fill it stands in for: the same pieces turn wet, in the
// same order (which is the order the board's tiles take the water colour in), over many random boards;
// and a board far deeper than the game's is flooded without exhausting the call stack.
#include "puzzle/FloodFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Flow.h"
#include "puzzle/Grid.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {
namespace {

// A grid of orientations that notes the order in which its pieces turn wet.
class NotingBoard {
 public:
  using Piece = TileIndex;

  explicit NotingBoard(const Grid<TileOrientation>& board) : board_(board), wet_(board.columns(), board.rows(), 0) {}

  bool opens(Piece at, Direction side) const {
    const TileOrientation& tile = board_.at(at.column, at.row);
    return isOpen(tile.type, tile.rotation, side);
  }
  std::optional<Piece> neighbour(Piece at, Direction side) const { return neighbourOf(at, side, board_.columns(), board_.rows()); }
  bool dry(Piece at) const { return wet_.at(at.column, at.row) == 0; }
  void wet(Piece at) {
    wet_.at(at.column, at.row) = 1;
    order.push_back(at);
  }

  std::vector<TileIndex> order;

 private:
  const Grid<TileOrientation>& board_;
  Grid<std::uint8_t> wet_;
};

// The fill as the game first wrote it: recursive, the sides in the order north, east, south, west.
void recursiveFill(NotingBoard& board, TileIndex at) {
  board.wet(at);
  for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
    const std::optional<TileIndex> there = board.neighbour(at, side);
    if (board.opens(at, side) && there && board.dry(*there) && board.opens(*there, opposite(side))) recursiveFill(board, *there);
  }
}

Grid<TileOrientation> randomBoard(std::int32_t columns, std::int32_t rows, std::mt19937& random) {
  std::uniform_int_distribution<std::int32_t> shape(0, 4);
  std::uniform_int_distribution<std::int32_t> turns(0, 7);
  // Mostly pipes that carry water far, now and then a piece that stops it.
  Grid<TileOrientation> board(columns, rows);
  for (TileOrientation& tile : board.cells()) {
    const std::int32_t drawn = shape(random);
    tile = {drawn == 4 && turns(random) < 6 ? TileType::Cross : static_cast<TileType>(drawn), turns(random)};
  }
  return board;
}

TEST(FloodOrder, PiecesTurnWetInTheOrderOfTheRecursiveFill) {
  std::mt19937 random(16U);
  std::size_t wetSeen = 0;
  for (std::int32_t size : {3, 5, 7, 9, 15}) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const Grid<TileOrientation> board = randomBoard(size, size + 2, random);
      const TileIndex entry = entryTileOf(board.columns(), board.rows());
      NotingBoard flooded(board);
      floodFrom(flooded, entry);
      NotingBoard expected(board);
      recursiveFill(expected, entry);
      ASSERT_EQ(flooded.order, expected.order) << size << " columns, attempt " << attempt;
      wetSeen += flooded.order.size();
    }
  }
  EXPECT_GT(wetSeen, 20000U) << "the boards carried water far";
}

// 255 columns and 257 rows of crosses: the flood's branches run tens of thousands of pieces deep.
TEST(FloodOrder, ABoardFarDeeperThanTheGamesIsFloodedWhole) {
  const Grid<TileOrientation> board(255, 257, TileOrientation{TileType::Cross, 0});
  const FlowResult flow = computeFlow(board);
  EXPECT_TRUE(flow.solved);
  EXPECT_TRUE(flow.bottomPipeWet);
}

}  // namespace
}  // namespace tessarine
