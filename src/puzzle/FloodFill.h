#pragma once

// The water's rules, written once for every board of pipes: the puzzle's own grid of orientations
// (computeFlow) and the board of tiles on the screen (Tile::fill, Game::UpdateTiles) run this code.
//
// A board says what the rules need to know of its pieces and nothing more:
//   - `Piece`: a cheap handle of one piece (a pointer, an index);
//   - `opens(piece, side)`: whether that side of the piece is open;
//   - `neighbour(piece, side)`: the piece beside it on that side, or nothing at the board's edge;
//   - `dry(piece)` and `wet(piece)`: the piece's water mark, and marking it wet (the screen's tiles
//     take their colour right there).
// For the whole computation of one flow it also names its `entry()` and `exit()` piece, the pieces
// in the order the solved test looks at them (`pieces()`), and how it floods from a piece (`flood`),
// which for every board here is floodFrom.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/Direction.h"

namespace tessarine {

template <typename Board>
concept FloodBoard = requires(Board& board, const Board& seen, typename Board::Piece piece, Direction side) {
  { seen.opens(piece, side) } -> std::convertible_to<bool>;
  { seen.neighbour(piece, side) } -> std::same_as<std::optional<typename Board::Piece>>;
  { seen.dry(piece) } -> std::convertible_to<bool>;
  board.wet(piece);
};

template <typename Board>
concept FlowBoard = FloodBoard<Board> && requires(Board& board, const Board& seen, typename Board::Piece piece) {
  { seen.entry() } -> std::same_as<typename Board::Piece>;
  { seen.exit() } -> std::same_as<typename Board::Piece>;
  seen.pieces();
  board.flood(piece);
};

// The pieces whose branches the flood is still following, each with the side it tries next once the
// branch ends. The first kInlineSteps live inside it, deeper than any of the game's boards goes (63
// pieces), so a frame's flood allocates nothing; a larger board carries on in a vector.
template <typename Piece>
class FloodStack {
 public:
  struct Step {
    Piece piece;
    std::uint8_t nextSide;
  };
  static constexpr std::size_t kInlineSteps = 64;

  bool empty() const { return size_ == 0; }
  Step& top() { return size_ <= kInlineSteps ? inline_[size_ - 1] : spilled_[size_ - 1 - kInlineSteps]; }
  void push(Step step) {
    if (size_ < kInlineSteps) {
      inline_[size_] = step;
    } else {
      spilled_.push_back(step);
    }
    ++size_;
  }
  void pop() {
    --size_;
    if (size_ >= kInlineSteps) spilled_.pop_back();
  }

 private:
  std::array<Step, kInlineSteps> inline_;
  std::vector<Step> spilled_;
  std::size_t size_ = 0;
};

// The neighbour on side `Side` that the water enters from `here`: one that exists, is still dry and
// is open on the side that faces back, beside a side of `here` that is open. The side is known when
// this is compiled, as it was in the four tests of the recursive fill, so each test costs what
// Tile::north() and its kin cost.
template <Direction Side, FloodBoard Board>
std::optional<typename Board::Piece> enteredFrom(const Board& board, typename Board::Piece here) {
  if (!board.opens(here, Side)) return std::nullopt;
  const std::optional<typename Board::Piece> there = board.neighbour(here, Side);
  if (!there || !board.dry(*there) || !board.opens(*there, opposite(Side))) return std::nullopt;
  return there;
}

// Marks `start` wet and spreads the water on from it: north, east, south, west, each side followed to
// the end of its branch before the next is tried, into every neighbour that is still dry and open on
// the side that faces back. Each test reads the neighbour as it is at that moment, so no piece is
// entered twice. The pieces turn wet in exactly the order of the recursive fill (depth first, sides in
// that order); the stack stands in for the recursion so that a large board cannot exhaust the call
// stack.
template <FloodBoard Board>
void floodFrom(Board& board, typename Board::Piece start) {
  using Piece = typename Board::Piece;
  // The piece whose sides are being tried and the first side still to try (0 north .. 3 west, 4 none);
  // the stack keeps the same of every piece whose branch led here, as the recursive fill's callers
  // would. The sides are tested one after the other in straight code rather than picked by the number,
  // which keeps the processor's branch prediction on the fast path of a fresh piece.
  FloodStack<Piece> callers;
  Piece here = start;
  std::uint8_t firstSide = 0;
  board.wet(start);
  for (;;) {
    std::optional<Piece> there;
    std::uint8_t resumeAt = 4;
    if (firstSide <= 0 && (there = enteredFrom<Direction::North>(board, here))) {
      resumeAt = 1;
    } else if (firstSide <= 1 && (there = enteredFrom<Direction::East>(board, here))) {
      resumeAt = 2;
    } else if (firstSide <= 2 && (there = enteredFrom<Direction::South>(board, here))) {
      resumeAt = 3;
    } else if (firstSide <= 3) {
      there = enteredFrom<Direction::West>(board, here);
    }
    if (!there) {
      // Every side tried: back to the piece this branch came from.
      if (callers.empty()) return;
      const typename FloodStack<Piece>::Step caller = callers.top();
      callers.pop();
      here = caller.piece;
      firstSide = caller.nextSide;
      continue;
    }
    // A piece with no side left to try after this branch need not be come back to.
    if (resumeAt < 4) callers.push({here, resumeAt});
    board.wet(*there);
    here = *there;
    firstSide = 0;
  }
}

// What one flow computation found.
struct FlowOutcome {
  bool bottomPipeWet = false;  // the exit piece holds water and is open to the south
  bool solved = false;         // ... and every piece holds water
};

// One flow computation on a board whose pieces are all dry: the water of the top main pipe enters the
// entry piece (middle of the top row) through its north side, if that side is open, and floods on. The
// bottom main pipe carries water when the exit piece (middle of the bottom row) is wet and open to the
// south; the board is solved when, beyond that, no piece is dry (the pieces are looked at in the board's
// order, up to the first dry one). Open sides towards the border or a closed side do no harm.
template <FlowBoard Board>
FlowOutcome flowThrough(Board& board) {
  const typename Board::Piece entry = board.entry();
  const typename Board::Piece exit = board.exit();
  if (board.opens(entry, Direction::North)) board.flood(entry);
  FlowOutcome outcome;
  outcome.bottomPipeWet = !board.dry(exit) && board.opens(exit, Direction::South);
  if (!outcome.bottomPipeWet) return outcome;
  for (const auto& piece : board.pieces()) {
    if (board.dry(piece)) return outcome;
  }
  outcome.solved = true;
  return outcome;
}

}  // namespace tessarine
