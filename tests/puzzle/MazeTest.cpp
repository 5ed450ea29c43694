/*
 * Checks the maze generator in two ways: against a second implementation run from the same seed,
 * and against properties a carved maze must have whatever the seed. Generation has two stages
 * sharing one random sequence: a carve that joins cells by two-sided passages, then a run of extra
 * one-sided openings. The order and number of draws therefore matter as much as the passages, and
 * several tests compare the next draw of two generators to expose a surplus or missing one. The
 * remaining tests cover moving a maze, refused sizes and a very large carve.
 */
#include "puzzle/Maze.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/SeededRandom.h"

namespace tessarine {
namespace {

// The generator written the plain way, recursively and with indices, as a witness for the draw order:
// the maze's own carve keeps an explicit stack and must make exactly these draws.
class RecursiveMaze {
 public:
  // Sides without a neighbour keep -1, except that the bottom and top cells of the middle column
  // link to two extra cells stored after the grid. In a 3 by 5 maze the grid takes indices 0 to 14
  // and the outside cells are 15 and 16.
  RecursiveMaze(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
    cells_.resize(static_cast<std::size_t>(width * height + 2));
    for (std::int32_t x = 0; x < width; ++x) {
      for (std::int32_t y = 0; y < height; ++y) {
        Cell& c = at(x, y);
        if (y + 1 < height) c.neighbours[0] = index(x, y + 1);
        if (x + 1 < width) c.neighbours[1] = index(x + 1, y);
        if (y >= 1) c.neighbours[2] = index(x, y - 1);
        if (x >= 1) c.neighbours[3] = index(x - 1, y);
      }
    }
    at(width / 2, 0).neighbours[2] = width * height;               // bottom outside cell
    at(width / 2, height - 1).neighbours[0] = width * height + 1;  // top outside cell
  }

  // Draws the start column before the start row, carves from there, then opens width + height
  // random sides, 8 for a 3 by 5 maze. Swapping any two draws would apply the same sequence to
  // different cells and break the comparison with the real generator.
  void generate(SeededRandom& random) {
    const std::int32_t x0 = random.range(0, width_);
    const std::int32_t y0 = random.range(0, height_);
    dfs(index(x0, y0), random);
    for (std::int32_t i = 0; i < width_ + height_; ++i) {
      const std::int32_t side = random.range(0, 4);
      const std::int32_t x = random.range(0, width_);
      const std::int32_t y = random.range(0, height_);
      // Sets this cell's side alone, so the neighbour is not opened in return.
      at(x, y).flags[static_cast<std::size_t>(side)] = true;
    }
  }

  std::array<bool, 4> flags(std::int32_t x, std::int32_t y) { return at(x, y).flags; }

 private:
  struct Cell {
    // Slots run north, east, south, west, so opposite sides are two apart, and -1 means there is
    // nothing on that side.
    std::array<std::int32_t, 4> neighbours{-1, -1, -1, -1};
    std::array<bool, 4> flags{};
    bool visited = false;
  };

  // Visits a cell by trying its four directions in random order and recursing into each unvisited
  // neighbour. The outside cells go through the same loop although all their neighbours are -1, so
  // each of them also costs four draws.
  void dfs(std::int32_t cell, SeededRandom& random) {
    cells_[static_cast<std::size_t>(cell)].visited = true;
    std::vector<std::int32_t> directions = {0, 1, 2, 3};
    while (!directions.empty()) {
      const std::int32_t k = random.range(0, static_cast<std::int32_t>(directions.size()));
      const std::int32_t d = directions[static_cast<std::size_t>(k)];
      // The direction is removed before the neighbour is looked at, so a blocked one uses up its
      // draw too. Each visited cell makes exactly four, from ranges of size 4, 3, 2 and 1.
      directions.erase(directions.begin() + k);
      const std::int32_t next = cells_[static_cast<std::size_t>(cell)].neighbours[static_cast<std::size_t>(d)];
      if (next < 0 || cells_[static_cast<std::size_t>(next)].visited) continue;
      cells_[static_cast<std::size_t>(cell)].flags[static_cast<std::size_t>(d)] = true;
      // Opens the matching side of the neighbour: east, 1, gives 3, west, and west gives 5 % 4 =
      // 1, east.
      cells_[static_cast<std::size_t>(next)].flags[static_cast<std::size_t>((d + 2) % 4)] = true;
      dfs(next, random);
    }
  }

  std::int32_t index(std::int32_t x, std::int32_t y) const { return x * height_ + y; }
  Cell& at(std::int32_t x, std::int32_t y) { return cells_[static_cast<std::size_t>(index(x, y))]; }

  std::int32_t width_;
  std::int32_t height_;
  std::vector<Cell> cells_;
};

std::array<bool, 4> flagsOf(const MazeCell& cell) { return {cell.north, cell.east, cell.south, cell.west}; }

// The size must be one that create accepts, because the optional is dereferenced without a check.
Maze carvedMaze(std::int32_t width, std::int32_t height, std::int32_t seed) {
  SeededRandom random;
  random.seed(seed);
  std::optional<Maze> maze = Maze::create(width, height);
  maze->carve(random);
  return std::move(*maze);
}

struct Size {
  std::int32_t width;
  std::int32_t height;
};
// Odd, even and single-cell sizes. An even width has no true middle column, and width / 2 picks
// the right one of the two: column 2 of 0 to 3 for width 4.
constexpr std::array<Size, 6> kSizes = {{{3, 5}, {5, 7}, {7, 9}, {1, 1}, {4, 2}, {2, 6}}};

TEST(Maze, MakesTheDrawsOfTheRecursiveGeneratorInTheSameOrder) {
  for (const Size size : kSizes) {
    for (std::int32_t seed = -50; seed < 250; ++seed) {
      SeededRandom ours;
      SeededRandom witness;
      ours.seed(seed);
      witness.seed(seed);
      const std::optional<Maze> maze = generateMaze(size.width, size.height, ours);
      RecursiveMaze expected(size.width, size.height);
      expected.generate(witness);
      ASSERT_TRUE(maze.has_value());
      for (std::int32_t x = 0; x < size.width; ++x) {
        for (std::int32_t y = 0; y < size.height; ++y) {
          ASSERT_EQ(flagsOf(maze->cell(x, y)), expected.flags(x, y)) << "seed " << seed << " [" << x << ", " << y << "]";
        }
      }
      // Both generators are left at the same point of the sequence: the same number of draws.
      ASSERT_EQ(ours.next(), witness.next()) << "seed " << seed;
    }
  }
}

// Counts each passage between two grid cells once, from its south or west end.
std::int32_t innerPassages(const Maze& maze) {
  std::int32_t count = 0;
  for (std::int32_t x = 0; x < maze.width(); ++x) {
    for (std::int32_t y = 0; y < maze.height(); ++y) {
      const MazeCell& cell = maze.cell(x, y);
      // Both ends must be open, so a one-sided opening is not counted, and the bounds checks leave
      // out the two exits.
      if (cell.north && y + 1 < maze.height() && maze.cell(x, y + 1).south) ++count;
      if (cell.east && x + 1 < maze.width() && maze.cell(x + 1, y).west) ++count;
    }
  }
  return count;
}

TEST(Maze, CarveIsASpanningTreeWithExitsInTheMiddleColumn) {
  for (const Size size : kSizes) {
    for (std::int32_t seed = 0; seed < 300; ++seed) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " seed " << seed);
      const Maze maze = carvedMaze(size.width, size.height, seed);
      const std::int32_t middle = size.width / 2;
      ASSERT_TRUE(maze.cell(middle, 0).south);
      ASSERT_TRUE(maze.cell(middle, size.height - 1).north);
      ASSERT_TRUE(maze.bottomOutside().visited && maze.topOutside().visited);
      ASSERT_TRUE(maze.bottomOutside().north && maze.topOutside().south);
      // Every cell is reached, and a connected graph of w * h nodes with w * h - 1 edges is a tree.
      ASSERT_EQ(innerPassages(maze), size.width * size.height - 1);
      for (std::int32_t x = 0; x < size.width; ++x) {
        for (std::int32_t y = 0; y < size.height; ++y) {
          const MazeCell& cell = maze.cell(x, y);
          ASSERT_TRUE(cell.visited);
          const int passages = cell.passages().count();
          ASSERT_GE(passages, 1);
          ASSERT_LE(passages, 4);
          // Carved passages are two-sided, so none faces the border except the two exits.
          for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
            if (!cell.hasPassage(side)) continue;
            const MazeCell* next = cell.neighbour(side);
            ASSERT_NE(next, nullptr);
            ASSERT_TRUE(next->hasPassage(opposite(side)));
          }
        }
      }
    }
  }
}

TEST(Maze, ExtraOpeningsAreOneSidedAndMayFaceTheBorder) {
  // Collected over all seeds, since a single maze need not contain both kinds of opening; without
  // these flags the test could pass without meeting either.
  bool sawBorderOpening = false;
  bool sawOneSidedOpening = false;
  for (std::int32_t seed = 0; seed < 200; ++seed) {
    SeededRandom random;
    random.seed(seed);
    std::optional<Maze> maze = Maze::create(3, 5);
    maze->carve(random);
    std::vector<Sides> before;
    for (const MazeCell& cell : maze->cells().cells()) before.push_back(cell.passages());

    // The openings draw side, x, y in turn; replay them on a copy of the generator.
    SeededRandom replay = random;
    maze->openExtraPassages(random);
    std::vector<Sides> expected = before;
    for (std::int32_t i = 0; i < 3 + 5; ++i) {
      const auto side = static_cast<Direction>(replay.range(0, 4));
      const std::int32_t x = replay.range(0, 3);
      const std::int32_t y = replay.range(0, 5);
      // The cells are stored column by column, so [x, y] is at x * 5 + y: [2, 3] is at 13.
      expected[static_cast<std::size_t>(x * 5 + y)].set(side);
    }
    ASSERT_EQ(replay.next(), random.next()) << "seed " << seed;

    for (std::size_t i = 0; i < expected.size(); ++i) {
      const MazeCell& cell = maze->cells().cells()[i];
      ASSERT_EQ(cell.passages(), expected[i]) << "seed " << seed;
      for (Direction side : {Direction::North, Direction::East, Direction::South, Direction::West}) {
        if (!cell.hasPassage(side)) continue;
        if (cell.neighbour(side) == nullptr)
          sawBorderOpening = true;
        else if (!cell.neighbour(side)->hasPassage(opposite(side)))
          sawOneSidedOpening = true;
      }
    }
  }
  EXPECT_TRUE(sawBorderOpening);
  EXPECT_TRUE(sawOneSidedOpening);
}

TEST(Maze, SameSeedGivesTheSameMaze) {
  for (std::int32_t seed : {1, 2, -7, 2147483647}) {
    SeededRandom first;
    SeededRandom second;
    first.seed(seed);
    second.seed(seed);
    const std::optional<Maze> a = generateMaze(7, 9, first);
    const std::optional<Maze> b = generateMaze(7, 9, second);
    for (std::size_t i = 0; i < a->cells().size(); ++i) {
      EXPECT_EQ(a->cells().cells()[i].passages(), b->cells().cells()[i].passages());
    }
  }
}

TEST(Maze, LinksStayInsideTheMazeAfterItIsMoved) {
  std::optional<Maze> original = Maze::create(5, 7);
  std::vector<Maze> holder;
  holder.push_back(std::move(*original));
  original.reset();
  holder.reserve(8);  // moves the maze again
  // Taken only after the reserve, which would leave an earlier reference dangling.
  const Maze& maze = holder.front();
  for (std::int32_t x = 0; x < 5; ++x) {
    for (std::int32_t y = 0; y < 7; ++y) {
      const MazeCell& cell = maze.cell(x, y);
      // Column 2 is 5 / 2, the middle one, and the only one whose top and bottom cells link to an
      // outside cell instead of null.
      EXPECT_EQ(cell.neighbour(Direction::North), y + 1 < 7 ? &maze.cell(x, y + 1) : (x == 2 ? &maze.topOutside() : nullptr));
      EXPECT_EQ(cell.neighbour(Direction::East), x + 1 < 5 ? &maze.cell(x + 1, y) : nullptr);
      EXPECT_EQ(cell.neighbour(Direction::South), y >= 1 ? &maze.cell(x, y - 1) : (x == 2 ? &maze.bottomOutside() : nullptr));
      EXPECT_EQ(cell.neighbour(Direction::West), x >= 1 ? &maze.cell(x - 1, y) : nullptr);
    }
  }
  for (const MazeCell* outside : {&maze.bottomOutside(), &maze.topOutside()}) {
    // The link to an outside cell goes one way: it has no neighbours of its own, so a carve that
    // steps out turns back there.
    for (const MazeCell* slot : outside->neighbours) EXPECT_EQ(slot, nullptr);
  }
  // Carving the moved maze reads only its own cells (the sanitizer build would catch a stale link).
  SeededRandom random;
  random.seed(3);
  holder.front().carve(random);
  EXPECT_EQ(innerPassages(holder.front()), 5 * 7 - 1);
}

TEST(Maze, InvalidSizesGiveNoMazeAndDrawNothing) {
  // Zero and negative sides, sides one above the limit, and a pair whose product does not fit in
  // 32 bits.
  for (const Size size : {Size{0, 5}, Size{3, 0}, Size{-1, 5}, Size{3, -2}, Size{Maze::kMaxSide + 1, 3}, Size{3, Maze::kMaxSide + 1},
                          Size{INT32_MIN, INT32_MAX}}) {
    SeededRandom random;
    random.seed(9);
    SeededRandom untouched = random;
    EXPECT_FALSE(generateMaze(size.width, size.height, random).has_value()) << size.width << "x" << size.height;
    EXPECT_EQ(random.next(), untouched.next());
  }
}

// The carve keeps its own stack: a path hundreds of thousands of cells long must not exhaust the
// call stack as a recursive search would.
TEST(Maze, LargeMazeCarvesWithoutDeepRecursion) {
  // 512 by 512 is 262144 cells, so a spanning tree has 262143 passages.
  const Maze maze = carvedMaze(512, 512, 1);
  EXPECT_EQ(innerPassages(maze), 512 * 512 - 1);
}

}  // namespace
}  // namespace tessarine
