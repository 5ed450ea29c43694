/*
 * Pins the mapping from a pipe piece and its rotation to its open sides and its picture, and the
 * mapping from a maze cell's passages to a piece. Expected values stand in tables, with sides as
 * letter strings that two small helpers convert from and to the side flags. Rotation counts
 * quarter turns and matters modulo 4, so the first tests go through ordinary, negative and extreme
 * counts. The later tables cover all sixteen combinations of sides.
 */
#include "puzzle/TileConnectivity.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "puzzle/MazeCell.h"

namespace tessarine {
namespace {

// "NESW" letters of the open sides, in that order.
std::string sideLetters(const Sides& sides) {
  std::string letters;
  if (sides.north) letters += 'N';
  if (sides.east) letters += 'E';
  if (sides.south) letters += 'S';
  if (sides.west) letters += 'W';
  return letters;
}

// The letters may come in any order, and an empty string gives four closed sides.
Sides sidesFromLetters(std::string_view letters) {
  return Sides{letters.find('N') != std::string_view::npos, letters.find('E') != std::string_view::npos,
               letters.find('S') != std::string_view::npos, letters.find('W') != std::string_view::npos};
}

// The pieces' open sides and pictures at the four orientations, straight from the design's tables.
struct OrientationCase {
  TileType type;
  // Both arrays are indexed by the rotation modulo 4.
  std::array<const char*, 4> open;
  std::array<TileKey, 4> keys;
};

// One step to the right is a quarter turn clockwise: a corner open east and south becomes south
// and west, then west and north, then north and east. The cross has the same open sides at each
// step, yet its picture alternates between even and odd turns.
constexpr std::array<OrientationCase, 5> kOrientations = {{
    {TileType::Straight, {"NS", "EW", "NS", "EW"}, {TileKey::NS, TileKey::EW, TileKey::NS, TileKey::EW}},
    {TileType::Corner, {"ES", "SW", "NW", "NE"}, {TileKey::SE, TileKey::SW, TileKey::NW, TileKey::NE}},
    {TileType::T, {"NES", "ESW", "NSW", "NEW"}, {TileKey::NES, TileKey::ESW, TileKey::NSW, TileKey::WNE}},
    {TileType::Cross, {"NESW", "NESW", "NESW", "NESW"}, {TileKey::NESW, TileKey::SWNE, TileKey::NESW, TileKey::SWNE}},
    {TileType::Error, {"", "", "", ""}, {TileKey::EW, TileKey::EW, TileKey::EW, TileKey::EW}},
}};

// Rotations are never reduced: a tile tapped a thousand times, and a damaged save's negative value,
// must read as the orientation they are congruent to modulo 4.
constexpr std::array<std::int32_t, 8> kTurnOffsets = {0, 4, 8, 1000, 1000000, -4, -1000, INT32_MIN};

TEST(TileConnectivity, OpenSidesAndKeysFollowRotationModuloFour) {
  for (const OrientationCase& c : kOrientations) {
    for (std::int32_t m = 0; m < 4; ++m) {
      for (std::int32_t offset : kTurnOffsets) {
        // Each offset is a multiple of 4, INT32_MIN included, so m alone decides the result: -4 +
        // 3 is -1 and must read as 3. Adding at most 3 cannot overflow, as the largest offset is
        // 1000000.
        const std::int32_t rotation = offset + m;
        SCOPED_TRACE(std::string(tileTypeName(c.type)) + " at rotation " + std::to_string(rotation));
        const Sides open = openSides(c.type, rotation);
        EXPECT_EQ(sideLetters(open), c.open[static_cast<std::size_t>(m)]);
        // The single-side queries must agree with the combined one at every rotation tried.
        EXPECT_EQ(isOpenNorth(c.type, rotation), open.north);
        EXPECT_EQ(isOpenEast(c.type, rotation), open.east);
        EXPECT_EQ(isOpenSouth(c.type, rotation), open.south);
        EXPECT_EQ(isOpenWest(c.type, rotation), open.west);
        EXPECT_EQ(getTileKey(c.type, rotation), c.keys[static_cast<std::size_t>(m)]);
      }
    }
  }
}

TEST(TileConnectivity, ExtremeRotationsAreWellDefined) {
  EXPECT_EQ(quarterTurns(INT32_MAX), 3);
  EXPECT_EQ(quarterTurns(INT32_MIN), 0);
  // In C++ -1 % 4 is -1 and -6 % 4 is -2, so a plain remainder would not give the 3 and 2 expected
  // here.
  EXPECT_EQ(quarterTurns(-1), 3);
  EXPECT_EQ(quarterTurns(-6), 2);
  EXPECT_EQ(getTileKey(TileType::Corner, INT32_MAX), TileKey::NE);
  EXPECT_EQ(getTileKey(TileType::Cross, INT32_MAX), TileKey::SWNE);
  EXPECT_EQ(getTileKey(TileType::Cross, -1), TileKey::SWNE);
  EXPECT_EQ(getTileKey(TileType::T, INT32_MIN + 1), TileKey::ESW);
}

// The cases players see, pinned at compile time as well.
static_assert(isOpenNorth(TileType::Straight, 2) && isOpenSouth(TileType::Straight, 2));
// 5 is the same orientation as 1; below, 7 stands for 3 and 6 for 2.
static_assert(isOpenEast(TileType::Straight, 5) && isOpenWest(TileType::Straight, 5) && !isOpenNorth(TileType::Straight, 5));
static_assert(getTileKey(TileType::Corner, 7) == TileKey::NE);
static_assert(getTileKey(TileType::Cross, 6) == TileKey::NESW && getTileKey(TileType::Cross, 7) == TileKey::SWNE);
static_assert(!isOpenNorth(TileType::T, 1) && getTileKey(TileType::T, 1) == TileKey::ESW);
static_assert(!isOpenSouth(TileType::T, 3) && getTileKey(TileType::T, 3) == TileKey::WNE);

TEST(TileConnectivity, ValueOutsideTheEnumerationIsClosedLikeError) {
  const auto damaged = static_cast<TileType>(9);
  EXPECT_EQ(sideLetters(openSides(damaged, 1)), "");
  EXPECT_EQ(getTileKey(damaged, 1), TileKey::EW);
  EXPECT_EQ(tileTypeName(damaged), "Error");
}

// The picture rules apply in order, and every one of the sixteen side combinations gets a picture,
// also those no shape produces (none or one side open).
TEST(TileConnectivity, PictureRulesCoverEveryCombinationInOrder) {
  struct Case {
    const char* open;
    TileKey even;
    TileKey odd;
  };
  // One open side gets the picture of the straight piece along that axis, none gets east-west, and
  // only the full cross depends on whether the turns are even or odd.
  const std::array<Case, 16> cases = {{
      {"", TileKey::EW, TileKey::EW},
      {"N", TileKey::NS, TileKey::NS},
      {"E", TileKey::EW, TileKey::EW},
      {"S", TileKey::NS, TileKey::NS},
      {"W", TileKey::EW, TileKey::EW},
      {"NE", TileKey::NE, TileKey::NE},
      {"NS", TileKey::NS, TileKey::NS},
      {"NW", TileKey::NW, TileKey::NW},
      {"ES", TileKey::SE, TileKey::SE},
      {"EW", TileKey::EW, TileKey::EW},
      {"SW", TileKey::SW, TileKey::SW},
      {"NES", TileKey::NES, TileKey::NES},
      {"NEW", TileKey::WNE, TileKey::WNE},
      {"NSW", TileKey::NSW, TileKey::NSW},
      {"ESW", TileKey::ESW, TileKey::ESW},
      {"NESW", TileKey::NESW, TileKey::SWNE},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    EXPECT_EQ(pictureKey(sidesFromLetters(c.open), true), c.even);
    EXPECT_EQ(pictureKey(sidesFromLetters(c.open), false), c.odd);
  }
}

TEST(TileConnectivity, KeyNamesMatchTheirValues) {
  const std::array<const char*, 13> names = {"SE", "SW",  "EW",  "NESW", "SWNE", "NE",           "NW",
                                             "NS", "ESW", "NES", "WNE",  "NSW",  "TILE_KEY_SIZE"};
  for (std::size_t value = 0; value < names.size(); ++value) {
    // The position in the array is the key's numeric value, so reordering the keys or inserting
    // one fails here. The last entry is the count of the twelve real keys, not a picture.
    EXPECT_EQ(tileKeyName(static_cast<TileKey>(value)), names[value]);
  }
  EXPECT_EQ(static_cast<int>(TileKey::TILE_KEY_SIZE), 12);
}

// A maze cell's passages decide its shape: the count, and for two whether they are opposite.
TEST(MazeCellType, ShapeFollowsThePassages) {
  struct Case {
    const char* passages;
    TileType type;
  };
  // A cell with a single passage still gets a straight piece, which also opens the side opposite
  // that passage. Only a cell with no passage gives Error.
  const std::array<Case, 16> cases = {{
      {"", TileType::Error},
      {"N", TileType::Straight},
      {"E", TileType::Straight},
      {"S", TileType::Straight},
      {"W", TileType::Straight},
      {"NS", TileType::Straight},
      {"EW", TileType::Straight},
      {"NE", TileType::Corner},
      {"ES", TileType::Corner},
      {"SW", TileType::Corner},
      {"NW", TileType::Corner},
      {"NES", TileType::T},
      {"NEW", TileType::T},
      {"NSW", TileType::T},
      {"ESW", TileType::T},
      {"NESW", TileType::Cross},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passages);
    const Sides passages = sidesFromLetters(c.passages);
    MazeCell cell;
    cell.north = passages.north;
    cell.east = passages.east;
    cell.south = passages.south;
    cell.west = passages.west;
    EXPECT_EQ(cell.getType(), c.type);
  }
}

}  // namespace
}  // namespace tessarine
