/*
 * Translates between a reader's grid cells and the board's tiles, answering each query from the
 * tiles as they stand at that moment. The Game found at creation is the only source. Without it
 * the grid measures 0 by 0, lookups give null or empty results, and actions do nothing. Two
 * per-tile stores, both in the board's own row order, hold the words last made and the state last
 * reported. Each is replaced when the board's size changes.
 */
#include "board/AccessibleBoard.h"

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TapRecognizer.h"
#include "puzzle/TileDescription.h"

namespace tessarine {

void AccessibleBoard::onCreate() { game_ = object().get<Game>(); }

std::int32_t AccessibleBoard::columns() const { return game_ ? game_->tiles.columns() : 0; }
std::int32_t AccessibleBoard::rows() const { return game_ ? game_->tiles.rows() : 0; }

// The flip undoes itself, so focusedCell and takeChangedCells use the same formula to go back:
// with 9 rows, cell row 0 is board row 8, and board row 8 is cell row 0.
TileIndex AccessibleBoard::tileIndexOf(GridCell cell) const { return {cell.column, rows() - 1 - cell.row}; }

Tile* AccessibleBoard::tileOf(GridCell cell) const {
  const TileIndex at = tileIndexOf(cell);
  return game_ ? game_->tile(at.column, at.row) : nullptr;
}

const SceneObject* AccessibleBoard::cellObject(GridCell cell) const {
  const Tile* piece = tileOf(cell);
  return piece ? &piece->object() : nullptr;
}

// What the player sees: the water shows in the colour the piece was last given.
TileFacts AccessibleBoard::factsOf(const Tile& piece) const { return {piece.type, piece.rotation, !piece.alreadyEmpty, piece.locked()}; }

// The reference points into described_, so a later call that remakes this cell's words or resizes
// the grid changes or invalidates it.
const std::string& AccessibleBoard::describeCell(GridCell cell) {
  static const std::string kNothing;
  const Tile* piece = tileOf(cell);
  if (!piece) return kNothing;
  if (described_.columns() != columns() || described_.rows() != rows()) described_ = Grid<Described>(columns(), rows());
  const TileIndex at = tileIndexOf(cell);
  Described& kept = described_.at(at.column, at.row);
  const TileFacts facts = factsOf(*piece);
  // The made flag is needed because a fresh entry's default facts could equal a real piece's,
  // which would return empty words.
  if (!kept.made || !(kept.facts == facts)) kept = {facts, describeTile(facts, at, columns(), rows()), true};
  return kept.words;
}

std::string AccessibleBoard::describePiece(GridCell cell) const {
  const Tile* piece = tileOf(cell);
  return piece ? tessarine::describePiece(factsOf(*piece)) : std::string();
}

// A tap: it asks the turn check as a tap does (refused while solved or in a slide, and for a locked
// piece, which swells its badge), and locks instead while taps lock.
void AccessibleBoard::activateCell(GridCell cell) {
  if (Tile* piece = tileOf(cell)) piece->tappedHandler({});
}

void AccessibleBoard::focusCell(GridCell cell) {
  if (game_ && tileOf(cell)) game_->placeCursor(tileIndexOf(cell));
}

std::optional<GridCell> AccessibleBoard::focusedCell() const {
  if (!game_ || !game_->cursorShown()) return std::nullopt;
  const TileIndex at = game_->cursorTile();
  return GridCell{at.column, rows() - 1 - at.row};
}

// A board of a new size is learned silently, while one of the same size is compared with the old
// and its differing pieces are reported. Rotations are compared as plain numbers, so 0 and 4 count
// as a change.
std::vector<GridCell> AccessibleBoard::takeChangedCells() {
  std::vector<GridCell> changed;
  if (!game_) return changed;
  const Grid<SceneObject*>& tiles = game_->tiles;
  const bool known = knownPieces_.columns() == tiles.columns() && knownPieces_.rows() == tiles.rows();
  if (!known) knownPieces_ = Grid<KnownPiece>(tiles.columns(), tiles.rows());
  for (std::int32_t column = 0; column < tiles.columns(); ++column) {
    for (std::int32_t row = 0; row < tiles.rows(); ++row) {
      const Tile* piece = game_->tile(column, row);
      if (!piece) continue;
      const KnownPiece now{piece->rotation, piece->locked()};
      KnownPiece& before = knownPieces_.at(column, row);
      if (known && !(before == now)) changed.push_back({column, tiles.rows() - 1 - row});
      // Stored even when nothing is reported, so that each change is told once.
      before = now;
    }
  }
  return changed;
}

}  // namespace tessarine
