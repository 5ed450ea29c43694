/*
 * Turns a tile's facts into one spoken line, assembled from left to right: place, shape, openings,
 * water, lock, main pipe. The openings come from the same connectivity rules that choose the
 * picture, so the words and the drawing agree.
 */
#include "puzzle/TileDescription.h"

#include <array>
#include <string_view>
#include <vector>

#include "puzzle/Direction.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {

namespace {

std::string_view shapeName(TileType type) {
  switch (type) {
    case TileType::Straight: return "straight";
    case TileType::Corner: return "corner";
    case TileType::T: return "T-junction";
    case TileType::Cross: return "cross";
    // Error leaves the switch to share its wording with values outside the enumeration.
    case TileType::Error: break;
  }
  return "no pipe";
}

// "open north", "open east and south", "open north, east and south", "open on every side", "closed".
std::string openingsOf(TileType type, std::int32_t rotation) {
  // The order here is the order in the sentence: a corner turned once reads "open south and west".
  constexpr std::array<std::pair<Direction, std::string_view>, 4> kSides = {
      {{Direction::North, "north"}, {Direction::East, "east"}, {Direction::South, "south"}, {Direction::West, "west"}}};
  std::vector<std::string_view> open;
  for (const auto& [side, name] : kSides) {
    if (isOpen(type, rotation, side)) open.push_back(name);
  }
  // Shapes without a pipe end here at every rotation, so the joining loop has at least one name.
  if (open.empty()) return "closed";
  if (open.size() == kSides.size()) return "open on every side";
  std::string words = "open ";
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (i > 0) words += i + 1 == open.size() ? " and " : ", ";
    words += open[i];
  }
  return words;
}

}  // namespace

std::string describePiece(const TileFacts& piece) {
  std::string words(shapeName(piece.type));
  words += ", ";
  words += openingsOf(piece.type, piece.rotation);
  words += piece.wet ? ", full of water" : ", dry";
  if (piece.locked) words += ", locked";
  return words;
}

std::string describeTile(const TileFacts& piece, TileIndex at, std::int32_t columns, std::int32_t rows) {
  // Board rows count up from the bottom, from 0: of 9 rows, row 8 is read as Row 1 and row 0 as
  // Row 9.
  std::string words = "Row " + std::to_string(rows - at.row) + ", column " + std::to_string(at.column + 1) + ": " + describePiece(piece);
  // The two tests are independent, so a tile matching both gets both phrases.
  if (at == entryTileOf(columns, rows)) words += ", under the top main pipe";
  if (at == exitTileOf(columns)) words += ", above the bottom main pipe";
  return words;
}

}  // namespace tessarine
