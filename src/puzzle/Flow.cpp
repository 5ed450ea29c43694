#include "puzzle/Flow.h"

#include <optional>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Direction.h"
#include "puzzle/FloodFill.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {

namespace {

// A grid of orientations as a board of the flood fill: a piece is its place and its number in the
// grid's cells (column by column), and the water marks are the result's own grid. A step to a
// neighbour moves the place and the number together, so no step divides.
class OrientationBoard {
 public:
  struct Piece {
    std::int32_t column;
    std::int32_t row;
    std::int32_t number;
  };

  OrientationBoard(const Grid<TileOrientation>& board, Grid<Water>& water) : board_(board), water_(water) {}

  bool opens(Piece piece, Direction side) const {
    const TileOrientation& tile = board_.cells()[static_cast<std::size_t>(piece.number)];
    return isOpen(tile.type, tile.rotation, side);
  }
  std::optional<Piece> neighbour(Piece piece, Direction side) const {
    const std::optional<TileIndex> there = neighbourOf({piece.column, piece.row}, side, board_.columns(), board_.rows());
    if (!there) return std::nullopt;
    return Piece{there->column, there->row, piece.number + (there->column - piece.column) * board_.rows() + (there->row - piece.row)};
  }
  bool dry(Piece piece) const { return water_.cells()[static_cast<std::size_t>(piece.number)] == Water::Dry; }
  void wet(Piece piece) { water_.cells()[static_cast<std::size_t>(piece.number)] = Water::Wet; }

  Piece entry() const { return pieceAt(entryTileOf(board_.columns(), board_.rows())); }
  Piece exit() const { return pieceAt(exitTileOf(board_.columns())); }
  // Every piece, in the grid's order (column by column).
  struct Pieces {
    struct Iterator {
      Piece piece;
      std::int32_t rows;
      Piece operator*() const { return piece; }
      Iterator& operator++() {
        ++piece.number;
        if (++piece.row == rows) {
          piece.row = 0;
          ++piece.column;
        }
        return *this;
      }
      bool operator!=(const Iterator& other) const { return piece.number != other.piece.number; }
    };
    std::int32_t columns;
    std::int32_t rows;
    Iterator begin() const { return {Piece{0, 0, 0}, rows}; }
    Iterator end() const { return {Piece{columns, 0, columns * rows}, rows}; }
  };
  Pieces pieces() const { return {board_.columns(), board_.rows()}; }
  void flood(Piece piece) { floodFrom(*this, piece); }

 private:
  Piece pieceAt(TileIndex at) const { return {at.column, at.row, at.column * board_.rows() + at.row}; }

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
