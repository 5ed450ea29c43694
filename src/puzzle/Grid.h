#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessarine {

// A two-dimensional array indexed [column, row] like the board: column 0 is the west edge and row 0
// the bottom row. Elements are stored column by column, so [i, j] sits at i * rows + j, which is also
// the order of the save file's elements.
template <typename T>
class Grid {
 public:
  Grid() = default;
  Grid(std::int32_t columns, std::int32_t rows, const T& fill = T{})
      : columns_(columns < 0 ? 0 : columns),
        rows_(rows < 0 ? 0 : rows),
        cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), fill) {}

  std::int32_t columns() const { return columns_; }
  std::int32_t rows() const { return rows_; }
  std::size_t size() const { return cells_.size(); }
  bool contains(std::int32_t column, std::int32_t row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }

  T& at(std::int32_t column, std::int32_t row) { return cells_[index(column, row)]; }
  const T& at(std::int32_t column, std::int32_t row) const { return cells_[index(column, row)]; }

  std::vector<T>& cells() { return cells_; }
  const std::vector<T>& cells() const { return cells_; }

  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  std::size_t index(std::int32_t column, std::int32_t row) const {
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row);
  }

  std::int32_t columns_ = 0;
  std::int32_t rows_ = 0;
  std::vector<T> cells_;
};

}  // namespace tessarine
