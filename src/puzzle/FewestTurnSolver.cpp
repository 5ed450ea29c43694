#include "puzzle/FewestTurnSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <limits>
#include <vector>

#include "puzzle/BoardGeometry.h"
#include "puzzle/Direction.h"
#include "puzzle/TileConnectivity.h"

// Why a dynamic programme over the frontier. A board is solved when every tile is joined to the entry
// through facing open sides: a condition on the whole board, so no tile can choose its orientation
// alone, and trying every orientation is 4^63 boards for Hard. But a board is only 7 columns wide. The
// tiles are placed one at a time, row by row from the top, west to east; all that the tiles still to
// come need to know of those placed is, along the frontier between them, which placed tiles are open
// towards an unplaced neighbour (a "plug": one under each column, and one east of the tile just placed)
// and which of those plugs are already joined through placed tiles. For every such frontier state the
// programme keeps the fewest turns that reach it, so the count is exact, and its cost grows with the
// width of the board, not with its area.
//
// A tile placed next to a plug it is open to joins the plug's group; an open side that meets a closed
// one or the border is a leak, which the flow allows. A group left with no plug can never be joined to
// the rest again, so its state dies, unless the tile just placed is the last and the group is the whole
// board. The entry tile must be open to the north and the exit tile to the south.
//
// A state with one plug more in a group than another does all the other does; dropping the lesser
// state halves the layers, but looking for the greater one cost more time than it saved, so it is not
// done.
//
// Memory bound. Groups of plugs never cross (the placed tiles are a plane region above the frontier), so
// with n = columns + 1 plugs a layer holds at most the sum over k of C(n, k) * Catalan(k) states: 51 for
// Easy, 731 for Medium, 12,235 for Hard (51,822 at the widest board taken, 9 columns). Each state of each
// layer leaves a 4-byte back link to rebuild one solution, so Hard keeps at most 63 x 12,235 x 4 bytes,
// about 3 MB, plus the two layers in work, under 32 bytes a state (key, turns, link, table slots): under
// 0.8 MB. Real boards hold far fewer: at most 4,676 states a layer and 77,317 links (0.3 MB) over
// Hard levels 1 to 1000 (see the benchmark).

namespace tessarine {

namespace {

constexpr std::uint8_t kNorth = 1;
constexpr std::uint8_t kEast = 2;
constexpr std::uint8_t kSouth = 4;
constexpr std::uint8_t kWest = 8;

std::uint8_t sideBits(const Sides& open) {
  return static_cast<std::uint8_t>((open.north ? kNorth : 0) | (open.east ? kEast : 0) | (open.south ? kSouth : 0) |
                                   (open.west ? kWest : 0));
}

// One distinct orientation of a piece: its open sides, the clockwise taps from its start and the turns
// it costs, the shorter way round.
struct Choice {
  std::uint8_t sides = 0;
  std::uint8_t taps = 0;
  std::uint8_t turns = 0;
};

struct Choices {
  std::array<Choice, 4> list{};
  std::uint8_t count = 0;
};

// Tried in the order of their turns, so that of two taps that give the same open sides (a straight's
// half turn, a cross's every turn) the cheaper one is kept.
constexpr std::array<std::uint8_t, 4> kTapsByTurns = {0, 1, 3, 2};

Choices choicesOf(const TileOrientation& tile, std::uint8_t mustOpen) {
  Choices choices;
  for (std::uint8_t taps : kTapsByTurns) {
    const std::uint8_t sides = sideBits(openSides(tile.type, quarterTurns(tile.rotation) + taps));
    if ((sides & mustOpen) != mustOpen) continue;
    const auto end = choices.list.begin() + choices.count;
    if (std::any_of(choices.list.begin(), end, [&](const Choice& c) { return c.sides == sides; })) continue;
    choices.list[choices.count++] = Choice{sides, taps, static_cast<std::uint8_t>(std::min<int>(taps, 4 - taps))};
  }
  return choices;
}

// The frontier: a group label per plug, 0 where no placed tile is open to the unplaced side. Plug c
// (c < columns) is under column c; plug `columns` is east of the tile placed last in the row. Packed
// four bits a plug (plug i in bits 4i to 4i + 3), and a group's label is 1 + the index of its lowest
// plug, so that one frontier has one key and a tile's step is a few operations on one word.
constexpr std::int32_t kMostPlugs = kWidestSolvableBoard + 1;
constexpr std::uint64_t kJoining = 0xF;  // above any group's label (at most kMostPlugs)
static_assert(kMostPlugs < kJoining && kMostPlugs * 4 <= 64);
constexpr std::uint64_t kEveryPlug = 0x1111111111111111ULL;  // the lowest bit of every plug

constexpr std::uint64_t labelAt(std::uint64_t frontier, std::int32_t plug) { return (frontier >> (4 * plug)) & 0xF; }

constexpr std::uint64_t withLabel(std::uint64_t frontier, std::int32_t plug, std::uint64_t label) {
  return (frontier & ~(std::uint64_t{0xF} << (4 * plug))) | (label << (4 * plug));
}

// The lowest bit of every plug whose four bits are not all zero.
constexpr std::uint64_t nonZeroPlugs(std::uint64_t bits) { return (bits | bits >> 1 | bits >> 2 | bits >> 3) & kEveryPlug; }

// All four bits of every plug that holds `label` (not 0).
constexpr std::uint64_t plugsLabelled(std::uint64_t frontier, std::uint64_t label) {
  return (~nonZeroPlugs(frontier ^ (kEveryPlug * label)) & kEveryPlug) * 0xF;
}

// The label of the group on these plugs (not none): 1 + its lowest plug.
constexpr std::uint64_t labelOfGroup(std::uint64_t plugs) { return static_cast<std::uint64_t>(std::countr_zero(plugs) / 4 + 1); }

// Gives the groups on these plugs (each not none, or none at all) the label of their lowest plug.
constexpr std::uint64_t relabelled(std::uint64_t frontier, std::initializer_list<std::uint64_t> groups) {
  std::uint64_t result = frontier;
  for (const std::uint64_t plugs : groups) {
    if (plugs != 0) result = (result & ~plugs) | ((kEveryPlug * labelOfGroup(plugs)) & plugs);
  }
  return result;
}

struct Spot {
  std::int32_t column = 0;
  bool lastColumn = false;
  bool bottomRow = false;
  bool lastTile = false;
};

// The frontier after a tile with these open sides is placed at `spot`; absent when a group is cut off
// from the rest of the board for good.
std::optional<std::uint64_t> place(std::uint64_t before, std::int32_t plugs, const Spot& spot, std::uint8_t sides) {
  const std::int32_t eastPlug = plugs - 1;
  const std::uint64_t coveredAbove = labelAt(before, spot.column);
  const std::uint64_t coveredLeft = labelAt(before, eastPlug);
  const std::uint64_t above = (sides & kNorth) ? coveredAbove : 0;
  const std::uint64_t left = (sides & kWest) ? coveredLeft : 0;
  std::uint64_t after = before;
  if (above != 0) after |= plugsLabelled(before, above);  // kJoining is all four bits
  if (left != 0) after |= plugsLabelled(before, left);
  if (spot.lastTile) {
    // Nothing is left to join: every group must have come together in this tile.
    if (nonZeroPlugs(after) != (plugsLabelled(after, kJoining) & kEveryPlug)) return std::nullopt;
    return 0;
  }
  after = withLabel(after, spot.column, ((sides & kSouth) && !spot.bottomRow) ? kJoining : 0);
  after = withLabel(after, eastPlug, ((sides & kEast) && !spot.lastColumn) ? kJoining : 0);

  // The two plugs the tile covers may have been the last of their group, and the tile's own group
  // needs a plug of its own. Groups that lost a plug or joined get the label of their lowest plug.
  const std::uint64_t joined = plugsLabelled(after, kJoining);
  if (joined == 0) return std::nullopt;
  std::uint64_t lostAbove = 0;
  std::uint64_t lostLeft = 0;
  if (coveredAbove != 0 && coveredAbove != above && coveredAbove != left) {
    lostAbove = plugsLabelled(after, coveredAbove);
    if (lostAbove == 0) return std::nullopt;
  }
  if (coveredLeft != 0 && coveredLeft != above && coveredLeft != left && coveredLeft != coveredAbove) {
    lostLeft = plugsLabelled(after, coveredLeft);
    if (lostLeft == 0) return std::nullopt;
  }
  return relabelled(after, {joined, lostAbove, lostLeft});
}

// The frontier states after one tile, with the fewest turns to each and the state and choice before it
// (a back link: index * 4 + choice). Found through an open-addressed table of 16-bit indices, small
// enough to stay in the nearest cache (32 KB for Hard); clearing it resets only the slots in use.
class Layer {
 public:
  // The most states a layer holds: above the bound for the widest board taken (51,822).
  static constexpr std::size_t kMostStates = 0xFFFF;

  void clear() {
    for (const std::uint32_t slot : used_) slots_[slot] = kEmpty;
    used_.clear();
    keys_.clear();
    turns_.clear();
    links_.clear();
  }

  // Keeps the fewer turns for `key`; false, with nothing kept, when the layer is full.
  bool offer(std::uint64_t key, std::int32_t turns, std::uint32_t link) {
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
      const std::uint16_t index = slots_[slot];
      if (index == kEmpty) {
        if (keys_.size() >= kMostStates) return false;
        slots_[slot] = static_cast<std::uint16_t>(keys_.size());
        used_.push_back(static_cast<std::uint32_t>(slot));
        keys_.push_back(key);
        turns_.push_back(turns);
        links_.push_back(link);
        return true;
      }
      if (keys_[index] == key) {
        if (turns < turns_[index]) {
          turns_[index] = turns;
          links_[index] = link;
        }
        return true;
      }
    }
  }

  std::size_t size() const { return keys_.size(); }
  std::uint64_t key(std::size_t i) const { return keys_[i]; }
  std::int32_t turns(std::size_t i) const { return turns_[i]; }
  const std::vector<std::uint32_t>& links() const { return links_; }

  std::optional<std::size_t> find(std::uint64_t key) const {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - keys_.begin());
  }

 private:
  static constexpr std::uint16_t kEmpty = 0xFFFF;

  std::size_t slotOf(std::uint64_t key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_); }

  void grow() {
    const std::size_t size = std::max<std::size_t>(256, slots_.size() * 2);
    shift_ = 64 - std::countr_zero(size);
    slots_.assign(size, kEmpty);
    used_.clear();
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      std::size_t slot = slotOf(keys_[i]);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (size - 1);
      slots_[slot] = static_cast<std::uint16_t>(i);
      used_.push_back(static_cast<std::uint32_t>(slot));
    }
  }

  std::vector<std::uint64_t> keys_;
  std::vector<std::int32_t> turns_;
  std::vector<std::uint32_t> links_;
  std::vector<std::uint16_t> slots_;
  std::vector<std::uint32_t> used_;
  int shift_ = 64;
};

// The rotation after `taps` more clockwise taps; a rotation at the top of the range (only a damaged
// record holds one) steps back by a multiple of four first, which keeps the orientation.
std::int32_t tapped(std::int32_t rotation, std::int32_t taps) {
  if (rotation > std::numeric_limits<std::int32_t>::max() - taps) rotation -= 4 * (1 << 28);
  return rotation + taps;
}

struct Placement {
  TileIndex index;
  Spot spot;
  Choices choices;
};

// The tiles in the order they are placed: rows from the top, each from west to east.
std::vector<Placement> placementsOf(const Grid<TileOrientation>& start) {
  const TileIndex entry = entryTileOf(start.columns(), start.rows());
  const TileIndex exit = exitTileOf(start.columns());
  std::vector<Placement> order;
  order.reserve(start.size());
  for (std::int32_t row = start.rows() - 1; row >= 0; --row) {
    for (std::int32_t column = 0; column < start.columns(); ++column) {
      const TileIndex here{column, row};
      std::uint8_t mustOpen = 0;
      if (here == entry) mustOpen |= kNorth;
      if (here == exit) mustOpen |= kSouth;
      const Spot spot{column, column == start.columns() - 1, row == 0, row == 0 && column == start.columns() - 1};
      order.push_back(Placement{here, spot, choicesOf(start.at(column, row), mustOpen)});
    }
  }
  return order;
}

// Every state of `current` with every choice of the tile: the layer after it. False when the layer
// is full, which the bound above rules out for every board taken.
bool placeEverywhere(const Layer& current, const Placement& tile, std::int32_t plugs, Layer& next) {
  next.clear();
  for (std::size_t i = 0; i < current.size(); ++i) {
    const std::uint64_t before = current.key(i);
    for (std::uint8_t c = 0; c < tile.choices.count; ++c) {
      const Choice& choice = tile.choices.list[c];
      const std::optional<std::uint64_t> after = place(before, plugs, tile.spot, choice.sides);
      if (after && !next.offer(*after, current.turns(i) + choice.turns, static_cast<std::uint32_t>(i * 4 + c))) return false;
    }
  }
  return true;
}

// Every layer's back links, one after the other, and where each layer's begin.
struct History {
  std::vector<std::uint32_t> links;
  std::vector<std::size_t> layerStart;
};

// The rotation of every tile along the back links from state `index` of the last layer.
Grid<std::int32_t> rotationsAlong(const History& history, const std::vector<Placement>& order, const Grid<TileOrientation>& start,
                                  std::size_t index) {
  Grid<std::int32_t> rotations(start.columns(), start.rows());
  for (std::size_t t = order.size(); t-- > 0;) {
    const std::uint32_t link = history.links[history.layerStart[t] + index];
    const Placement& tile = order[t];
    const Choice& choice = tile.choices.list[link % 4];
    rotations.at(tile.index.column, tile.index.row) = tapped(start.at(tile.index.column, tile.index.row).rotation, choice.taps);
    index = link / 4;
  }
  return rotations;
}

}  // namespace

std::optional<FewestTurnSolution> solveInFewestTurns(const Grid<TileOrientation>& start, FewestTurnSearchSize* size) {
  if (start.size() == 0 || start.columns() > kWidestSolvableBoard) return std::nullopt;
  const std::int32_t plugs = start.columns() + 1;
  const std::vector<Placement> order = placementsOf(start);

  History history;
  Layer current;
  Layer next;
  current.clear();
  current.offer(0, 0, 0);  // nothing placed: no plug
  FewestTurnSearchSize seen;
  for (const Placement& tile : order) {
    if (!placeEverywhere(current, tile, plugs, next) || next.size() == 0) return std::nullopt;
    history.layerStart.push_back(history.links.size());
    history.links.insert(history.links.end(), next.links().begin(), next.links().end());
    seen.widestLayer = std::max(seen.widestLayer, next.size());
    std::swap(current, next);
  }
  seen.statesKept = history.links.size();
  if (size) *size = seen;

  // After the last tile no plug is left: the one state is the whole board joined.
  const std::optional<std::size_t> solved = current.find(0);
  if (!solved) return std::nullopt;
  return FewestTurnSolution{current.turns(*solved), rotationsAlong(history, order, start, *solved)};
}

}  // namespace tessarine
