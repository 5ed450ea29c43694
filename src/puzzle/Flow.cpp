#include "puzzle/Flow.h"

#include <optional>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Direction.h"
#include "puzzle/FloodFill.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {

namespace {

// A grid of orientations as a board of the flood fill: a piece is its index in the grid's cells
// (column by column), and the water marks are the result's own grid.
class OrientationBoard {
 public:
  using Piece = std::int32_t;

  OrientationBoard(const Grid<TileOrientation>& board, Grid<Water>& water) : board_(board), water_(water) {}

  bool opens(Piece piece, Direction side) const {
    const TileOrientation& tile = board_.cells()[static_cast<std::size_t>(piece)];
    return isOpen(tile.type, tile.rotation, side);
  }
  std::optional<Piece> neighbour(Piece piece, Direction side) const {
    const std::optional<TileIndex> there = neighbourOf(indexOf(piece), side, board_.columns(), board_.rows());
    if (!there) return std::nullopt;
    return there->column * board_.rows() + there->row;
  }
  bool dry(Piece piece) const { return water_.cells()[static_cast<std::size_t>(piece)] == Water::Dry; }
  void wet(Piece piece) { water_.cells()[static_cast<std::size_t>(piece)] = Water::Wet; }

  Piece entry() const { return pieceAt(entryTileOf(board_.columns(), board_.rows())); }
  Piece exit() const { return pieceAt(exitTileOf(board_.columns())); }
  // Every piece's number, in the grid's order.
  struct Numbers {
    struct Iterator {
      Piece number;
      Piece operator*() const { return number; }
      Iterator& operator++() {
        ++number;
        return *this;
      }
      bool operator!=(const Iterator& other) const { return number != other.number; }
    };
    Piece count;
    Iterator begin() const { return {0}; }
    Iterator end() const { return {count}; }
  };
  Numbers pieces() const { return {static_cast<Piece>(board_.size())}; }
  void flood(Piece piece) { floodFrom(*this, piece); }

 private:
  TileIndex indexOf(Piece piece) const { return {piece / board_.rows(), piece % board_.rows()}; }
  Piece pieceAt(TileIndex at) const { return at.column * board_.rows() + at.row; }

  const Grid<TileOrientation>& board_;
  Grid<Water>& water_;
};

}  // namespace

FlowResult computeFlow(const Grid<TileOrientation>& board) {
  FlowResult result{Grid<Water>(board.columns(), board.rows(), Water::Dry)};
  if (board.size() == 0) return result;
  OrientationBoard flowing(board, result.water);
  const FlowOutcome outcome = flowThrough(flowing);
  result.bottomPipeWet = outcome.bottomPipeWet;
  result.solved = outcome.solved;
  return result;
}

bool isSolved(const Grid<TileOrientation>& board) { return computeFlow(board).solved; }

}  // namespace tessarine
