#pragma once

#include <cstdint>
#include <string_view>

namespace tessarine {

// The shape of a pipe piece. The open sides at rotation 0 are: Straight north and south, Corner east
// and south, T north, east and south, Cross all four, Error none.
enum class TileType : std::int32_t {
  Straight = 0,
  Corner = 1,
  T = 2,
  Cross = 3,
  Error = 4,
};

// The twelve oriented pictures of a piece; the letters name its open sides. A tile's list of pictures
// holds twelve entries in exactly this order and is indexed by the key. The two cross pictures both have
// every side open: a cross alternates between them with every quarter turn. TILE_KEY_SIZE is the number
// of pictures and doubles as the mark that no picture has been chosen yet.
enum class TileKey : std::int32_t {
  SE = 0,
  SW = 1,
  EW = 2,
  NESW = 3,
  SWNE = 4,
  NE = 5,
  NW = 6,
  NS = 7,
  ESW = 8,
  NES = 9,
  WNE = 10,
  NSW = 11,
  TILE_KEY_SIZE = 12,
};

constexpr std::string_view tileTypeName(TileType type) {
  switch (type) {
    case TileType::Straight: return "Straight";
    case TileType::Corner: return "Corner";
    case TileType::T: return "T";
    case TileType::Cross: return "Cross";
    case TileType::Error: return "Error";
  }
  return "Error";  // a value outside the enumeration, e.g. read from damaged data
}

constexpr std::string_view tileKeyName(TileKey key) {
  switch (key) {
    case TileKey::SE: return "SE";
    case TileKey::SW: return "SW";
    case TileKey::EW: return "EW";
    case TileKey::NESW: return "NESW";
    case TileKey::SWNE: return "SWNE";
    case TileKey::NE: return "NE";
    case TileKey::NW: return "NW";
    case TileKey::NS: return "NS";
    case TileKey::ESW: return "ESW";
    case TileKey::NES: return "NES";
    case TileKey::WNE: return "WNE";
    case TileKey::NSW: return "NSW";
    case TileKey::TILE_KEY_SIZE: return "TILE_KEY_SIZE";
  }
  return "TILE_KEY_SIZE";
}

}  // namespace tessarine
