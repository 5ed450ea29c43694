#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "puzzle/GameData.h"

namespace tessarine {

// The plaintext of a save file: one GameData record in the MS-NRBF binary record format, the form in
// which every release has stored progress. All integers are little-endian on every host.
//
// The writer produces exactly this stream:
//   SerializedStreamHeader  root id 1, header id -1, version 1.0
//   BinaryLibrary           id 2, name kSaveLibraryName
//   ClassWithMembersAndTypes id 1, "GameData", members level (Int32), rotations ("System.Int32[,]"),
//                           moves (Int32), time (Single), library 2, then the four values; rotations is
//                           a MemberReference to id 3, or ObjectNull when the record has no grid
//   BinaryArray             (only with a grid) id 3, rectangular, rank 2, lengths columns then rows,
//                           Int32 elements with the second index fastest: [i, j] at i * rows + j
//   MessageEnd
//
// The reader accepts what a conforming encoder writes for this class and nothing else:
//   - any library name, and any header id;
//   - any positive object and library ids, provided the header's root id is the class record's id,
//     the member reference names the array record's id, and the class, library and array ids differ;
//   - string length prefixes in a longer 7-bit form than needed (at most five bytes, as .NET reads them);
//   - zero-length grid dimensions;
//   - any 32-bit pattern for time (including NaN).
// It rejects everything else: another record type or order, another class name, member names, kinds
// or types that differ, a stream version other than 1.0, a library id that the class does not use,
// an array that is not a rectangular rank-2 Int32 array, lengths that are negative or larger than the
// bytes left can hold, string lengths that overflow or run past the end, a missing MessageEnd, and
// any bytes after MessageEnd (a damaged file; a save file holds exactly one stream).
// Every length is checked against the bytes remaining before anything is allocated.

// The name of the code library written into the BinaryLibrary record; readers ignore it.
inline constexpr std::string_view kSaveLibraryName = "Tessarine, Version=1.1.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<std::uint8_t> serializeGameData(const GameData& data);

// The record held by `bytes`, or nothing when they are not exactly one GameData stream as above.
std::optional<GameData> deserializeGameData(std::span<const std::uint8_t> bytes);

}  // namespace tessarine
