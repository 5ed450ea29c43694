#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/AccessibleGrid.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/Grid.h"
#include "puzzle/TileDescription.h"

namespace tessarine {

class Game;
class Tile;

// The board as a screen reader's grid, beside the board controller on the board's object. Cells count
// from the top-left, as the player reads the board (the board's own rows count from the bottom); the
// puzzle model says what each piece is; activating a cell turns its piece as a tap does, and the reader's
// focus moves the keyboard cursor, so that the arrows, Space and Return go on from there. While the Lock
// toggle is on, activating a cell locks or unlocks its piece, as a tap does.
class AccessibleBoard : public AccessibleGrid {
 public:
  std::string gridName() const override { return "Board"; }
  std::int32_t columns() const override;
  std::int32_t rows() const override;
  const SceneObject* cellObject(GridCell cell) const override;
  const std::string& describeCell(GridCell cell) override;
  std::string describePiece(GridCell cell) const override;
  void activateCell(GridCell cell) override;
  void focusCell(GridCell cell) override;
  std::optional<GridCell> focusedCell() const override;
  // The pieces whose quarter turns or lock changed since the last call (a tap, a key, an undo, a lock);
  // the first call only learns the board as it stands.
  std::vector<GridCell> takeChangedCells() override;

 protected:
  void onCreate() override;

 private:
  TileIndex tileIndexOf(GridCell cell) const;
  Tile* tileOf(GridCell cell) const;
  TileFacts factsOf(const Tile& piece) const;

  Game* game_ = nullptr;
  // What the player can change of each piece: its quarter turns and its lock.
  struct KnownPiece {
    std::int32_t rotation = 0;
    bool locked = false;
    friend bool operator==(const KnownPiece&, const KnownPiece&) = default;
  };
  Grid<KnownPiece> knownPieces_;
  // Each cell's words with the facts they were made from, by the board's own [column, row].
  struct Described {
    TileFacts facts;
    std::string words;
    bool made = false;
  };
  Grid<Described> described_;
};

}  // namespace tessarine
