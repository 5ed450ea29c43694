#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace tessarine {

class SceneObject;

// A cell of an accessible grid: columns from the left, rows from the top, as a reader walks it.
struct GridCell {
  std::int32_t column = 0;
  std::int32_t row = 0;

  friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

// A grid of pieces in the world that a screen reader walks cell by cell and operates: the board. The
// runtime asks it, when it builds the frame's accessible tree, how large it is, where each cell is drawn
// and what each cell is; a reader's activation or focus on a cell comes back through it.
class AccessibleGrid : public Component {
 public:
  AccessibleGrid() { skipFrameSteps(); }

  virtual std::string gridName() const = 0;
  virtual std::int32_t columns() const = 0;
  virtual std::int32_t rows() const = 0;
  // The object whose picture shows the cell, so that the reader finds the cell where it is drawn.
  virtual const SceneObject* cellObject(GridCell cell) const = 0;
  // What the cell is, with its place in the grid: the reader's name for it. Asked of every cell on every
  // frame a reader is served, so the owner keeps the words while the cell stays as it is.
  virtual const std::string& describeCell(GridCell cell) = 0;
  // What the cell is, without its place: what a turn made of it.
  virtual std::string describePiece(GridCell cell) const = 0;
  // A reader activated the cell (a double tap, a click on it, Return).
  virtual void activateCell(GridCell cell) = 0;
  // A reader's focus came to the cell: the game's own cursor follows it.
  virtual void focusCell(GridCell cell) = 0;
  // The cell the game's own cursor marks, if it shows.
  virtual std::optional<GridCell> focusedCell() const = 0;
  // The cells the player changed since the last call: the reader is told what they are now.
  virtual std::vector<GridCell> takeChangedCells() = 0;
};

}  // namespace tessarine
