/*
 * Pins the byte layout of a saved record and how strictly it is read back. Two streams written out
 * by hand, one empty and one with a small board, are compared with the writer's output and fed to
 * the reader, so an error shared by writer and reader cannot hide behind a round trip. Stream then
 * produces variations: a case starts from its defaults, changes some fields and hands the
 * resulting bytes to deserializeGameData. One test ties those defaults to the hand-written bytes,
 * and the accepting and rejecting cases depend on that match.
 */
#include "state/SaveFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tessarine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the bare characters with no length and no terminator, so the length byte has to be written
// in front by hand.
Bytes chars(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The left side is taken by value, so a named operand stays unchanged while a chain of additions
// can pass its temporary along.
Bytes operator+(Bytes left, const Bytes& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

// The stream of an empty record, written out field by field from the record layout.
const Bytes kEmptyRecordBytes =
    Bytes{
        0x00,                    // SerializedStreamHeader
        0x01, 0x00, 0x00, 0x00,  //   root id 1
        0xFF, 0xFF, 0xFF, 0xFF,  //   header id -1
        0x01, 0x00, 0x00, 0x00,  //   major version 1
        0x00, 0x00, 0x00, 0x00,  //   minor version 0
        0x0C,                    // BinaryLibrary
        0x02, 0x00, 0x00, 0x00,  //   library id 2
        0x40,                    //   name: 64 bytes
    } +
    chars("Tessarine, Version=1.1.0.0, Culture=neutral, PublicKeyToken=null") +
    Bytes{
        0x05,                    // ClassWithMembersAndTypes
        0x01, 0x00, 0x00, 0x00,  //   object id 1
        0x08,                    //   class name: 8 bytes
    } +
    chars("GameData") +
    Bytes{
        0x04, 0x00, 0x00, 0x00,  //   4 members
        0x05,                    //   "level"
    } +
    chars("level") +
    Bytes{
        0x09,  //   "rotations"
    } +
    chars("rotations") +
    Bytes{
        0x05,  //   "moves"
    } +
    chars("moves") +
    Bytes{
        0x04,  //   "time"
    } +
    chars("time") +
    Bytes{
        0x00, 0x03, 0x00, 0x00,  //   kinds: primitive, system class, primitive, primitive
        0x08,                    //   level: Int32
        0x0F,                    //   rotations: class name of 15 bytes
    } +
    chars("System.Int32[,]") +
    Bytes{
        0x08,                    //   moves: Int32
        0x0B,                    //   time: Single
        0x02, 0x00, 0x00, 0x00,  //   library id 2
        0x00, 0x00, 0x00, 0x00,  //   level 0
        0x0A,                    //   rotations: ObjectNull
        0x00, 0x00, 0x00, 0x00,  //   moves 0
        0x00, 0x00, 0x00, 0x00,  //   time 0.0
        0x0B,                    // MessageEnd
    };

// An Easy board (3 columns, 5 rows) whose values show the byte order and the element order: level
// 0x01020304, [column, row] = column * 10 + row except [2, 4] = -1, 12 moves, 12.5 seconds.
GameData smallRecord() {
  GameData data;
  // Four different bytes make the order visible: the value is stored as 04 03 02 01.
  data.level = 0x01020304;
  Grid<std::int32_t> grid(3, 5);
  for (std::int32_t column = 0; column < 3; ++column) {
    for (std::int32_t row = 0; row < 5; ++row) grid.at(column, row) = column * 10 + row;
  }
  // A negative cell, stored as four 0xFF bytes, shows that the sign survives.
  grid.at(2, 4) = -1;
  data.rotations = grid;
  data.moves = 12;
  data.time = 12.5F;
  return data;
}

Bytes int32Bytes(std::int32_t value) {
  // Shifting is done on the unsigned form, and each cast keeps the low 8 bits: 12 becomes 0C 00 00
  // 00 and -1 becomes FF FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}

Bytes smallRecordBytes() {
  // Everything up to the member values is the same as for the empty record.
  const std::size_t layoutSize = kEmptyRecordBytes.size() - 14;
  // The 14 bytes dropped are level (4), the null record (1), moves (4), time (4) and MessageEnd
  // (1). Of the 173 bytes of the empty record, 159 remain.
  Bytes bytes(kEmptyRecordBytes.begin(), kEmptyRecordBytes.begin() + static_cast<std::ptrdiff_t>(layoutSize));
  bytes = bytes + Bytes{
                      0x04, 0x03, 0x02, 0x01,  // level 0x01020304
                      0x09,                    // rotations: MemberReference
                      0x03, 0x00, 0x00, 0x00,  //   to object 3
                      0x0C, 0x00, 0x00, 0x00,  // moves 12
                      0x00, 0x00, 0x48, 0x41,  // time 12.5 (0x41480000)
                      0x07,                    // BinaryArray
                      0x03, 0x00, 0x00, 0x00,  //   object id 3
                      0x02,                    //   rectangular
                      0x02, 0x00, 0x00, 0x00,  //   rank 2
                      0x03, 0x00, 0x00, 0x00,  //   first length: 3 columns
                      0x05, 0x00, 0x00, 0x00,  //   second length: 5 rows
                      0x00,                    //   elements are primitives
                      0x08,                    //   of type Int32
                  };
  // Elements with the second index (the row) fastest: [0,0] [0,1] ... [0,4] [1,0] ... [2,4].
  for (std::int32_t column = 0; column < 3; ++column) {
    for (std::int32_t row = 0; row < 5; ++row) {
      // Values come from the formula and not from a Grid, so a grid that stored its cells in
      // another order would not match these bytes.
      bytes = bytes + int32Bytes(column == 2 && row == 4 ? -1 : column * 10 + row);
    }
  }
  return bytes + Bytes{0x0B};  // MessageEnd
}

// The hand-written stream carries the length of this name as 0x40, so a new name needs that byte
// changed along with the text.
TEST(SaveFormat, LibraryNameIsOurs) { EXPECT_EQ(kSaveLibraryName, "Tessarine, Version=1.1.0.0, Culture=neutral, PublicKeyToken=null"); }

TEST(SaveFormat, EmptyRecordIsWrittenWithObjectNullAndNoArray) { EXPECT_EQ(serializeGameData(GameData{}), kEmptyRecordBytes); }

TEST(SaveFormat, EasyBoardIsWrittenByteForByte) {
  const Bytes expected = smallRecordBytes();
  // A check on the expectation itself: 159 layout bytes, 17 of member values, 20 of array header,
  // 60 for 15 elements and 1 for MessageEnd.
  ASSERT_EQ(expected.size(), 257U);
  EXPECT_EQ(serializeGameData(smallRecord()), expected);
}

TEST(SaveFormat, HandWrittenStreamsReadBack) {
  EXPECT_EQ(deserializeGameData(kEmptyRecordBytes), GameData{});
  const std::optional<GameData> small = deserializeGameData(smallRecordBytes());
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(*small, smallRecord());
  ASSERT_TRUE(small->rotations.has_value());
  EXPECT_EQ(small->rotations->columns(), 3);
  EXPECT_EQ(small->rotations->rows(), 5);
  // A literal cell value fixes the index order independently of smallRecord(): column 1, row 3 is
  // 13, whereas swapped indexes would give 31.
  EXPECT_EQ(small->rotations->at(1, 3), 13);
}

TEST(SaveFormat, RoundTripsEveryBoardSizeAndExtremeValues) {
  // Includes both zeros, the smallest subnormal, the largest finite value and infinity, where a
  // conversion through text or arithmetic could lose bits.
  const float kTimes[] = {0.0F, -0.0F, 1e-45F, 3.25F, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
  std::int32_t seed = 0;
  for (std::int32_t mazeSize : {3, 5, 7}) {
    for (float time : kTimes) {
      GameData data;
      // seed grows with each cell written, so level and moves start at the two ends of the int32
      // range and move inwards without overflowing.
      data.level = std::numeric_limits<std::int32_t>::max() - seed;
      data.moves = std::numeric_limits<std::int32_t>::min() + seed;
      data.time = time;
      Grid<std::int32_t> grid(mazeSize, mazeSize + 2);
      // Cells run from -40000 upwards and turn positive at seed 6 (47514 - 40000 = 7514). At most
      // 678 cells are filled in all, so the product stays far inside int32.
      for (std::int32_t& cell : grid.cells()) cell = (seed++ * 7919) - 40000;
      data.rotations = grid;
      const std::optional<GameData> read = deserializeGameData(serializeGameData(data));
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(*read, data);
      // 0.0 and -0.0 compare equal, so only the bit pattern shows that the sign of zero was kept.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(read->time), std::bit_cast<std::uint32_t>(time));
    }
  }
}

TEST(SaveFormat, NaNTimeKeepsItsBits) {
  GameData data;
  data.time = std::bit_cast<float>(0x7FC01234U);
  const std::optional<GameData> read = deserializeGameData(serializeGameData(data));
  ASSERT_TRUE(read.has_value());
  // A NaN is unequal to itself, so the bits are compared, with a payload of 0x1234 that a freshly
  // made NaN would not normally carry.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read->time), 0x7FC01234U);
}

// A stream with every field open to change, so that each case below differs from a valid stream in
// one respect. Its defaults give exactly what the writer writes for smallRecord().
struct Stream {
  std::uint8_t headerType = 0;
  std::int32_t rootId = 1;
  std::int32_t headerId = -1;
  std::int32_t majorVersion = 1;
  std::int32_t minorVersion = 0;

  std::uint8_t libraryType = 12;
  std::int32_t libraryId = 2;
  std::string libraryName{kSaveLibraryName};
  // Only the length bytes are replaced; the characters of the name still follow, so a prefix can
  // claim a length the text does not have.
  std::optional<Bytes> libraryNamePrefix;  // replaces the length prefix of the library name

  std::uint8_t classType = 5;
  std::int32_t classId = 1;
  std::string className = "GameData";
  std::optional<Bytes> classNamePrefix;  // replaces the length prefix of the class name
  // Not tied to memberNames: setting it to 3 still writes four names, kinds and values.
  std::int32_t memberCount = 4;
  std::vector<std::string> memberNames = {"level", "rotations", "moves", "time"};
  Bytes memberKinds = {0, 3, 0, 0};
  std::uint8_t levelType = 8;
  std::string rotationsClass = "System.Int32[,]";
  std::uint8_t movesType = 8;
  std::uint8_t timeType = 11;
  std::int32_t classLibraryId = 2;

  std::int32_t level = 0x01020304;
  std::uint8_t rotationsRecord = 9;  // 9 MemberReference, 10 ObjectNull, or anything else
  std::int32_t rotationsReference = 3;
  std::int32_t moves = 12;
  float time = 12.5F;

  bool hasArray = true;
  std::uint8_t arrayType = 7;
  std::int32_t arrayId = 3;
  std::uint8_t arrayKind = 2;
  std::int32_t rank = 2;
  std::vector<std::int32_t> lengths = {3, 5};
  std::uint8_t elementKind = 0;
  std::uint8_t elementType = 8;
  // Column by column with the row fastest, taken from the same record the other tests use.
  std::vector<std::int32_t> elements = smallRecord().rotations->cells();
  std::optional<std::size_t> elementCount;  // the elements present; by default as many as the lengths ask

  std::uint8_t endType = 11;
  Bytes trailing;

  // Writes the fields as they stand, without checking that they agree, since contradictory streams
  // are what the rejecting cases need.
  Bytes bytes() const {
    Bytes out;
    const auto byte = [&](std::uint8_t value) { out.push_back(value); };
    const auto int32 = [&](std::int32_t value) { out = out + int32Bytes(value); };
    const auto string = [&](const std::string& text, const std::optional<Bytes>& prefix = std::nullopt) {
      if (prefix) {
        out = out + *prefix;
      } else {
        // Seven bits per byte, lowest first, with the high bit set while more follow. A length of
        // 64 is the single byte 0x40, 300 becomes AC 02, and an empty text still gets one 0x00.
        for (std::size_t length = text.size();; length >>= 7) {
          if (length < 0x80) {
            byte(static_cast<std::uint8_t>(length));
            break;
          }
          byte(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
        }
      }
      out = out + chars(text);
    };

    byte(headerType);
    int32(rootId);
    int32(headerId);
    int32(majorVersion);
    int32(minorVersion);
    byte(libraryType);
    int32(libraryId);
    string(libraryName, libraryNamePrefix);
    byte(classType);
    int32(classId);
    string(className, classNamePrefix);
    int32(memberCount);
    for (const std::string& name : memberNames) string(name);
    for (std::uint8_t kind : memberKinds) byte(kind);
    // The type details follow the kinds in member order. They are written whatever memberKinds
    // says, so changing a kind leaves the rest of the bytes in place.
    byte(levelType);
    string(rotationsClass);
    byte(movesType);
    byte(timeType);
    int32(classLibraryId);
    int32(level);
    byte(rotationsRecord);
    // Only a reference carries an id. ObjectNull is a single byte, and other record types get
    // nothing after them either.
    if (rotationsRecord == 9) int32(rotationsReference);
    int32(moves);
    // The float goes out as its raw bits, in the same byte order as an integer.
    int32(std::bit_cast<std::int32_t>(time));
    if (hasArray) {
      byte(arrayType);
      int32(arrayId);
      byte(arrayKind);
      int32(rank);
      std::size_t cells = 1;
      for (std::int32_t length : lengths) {
        int32(length);
        // A negative length counts as 0 here, because converting it to size_t would give an
        // enormous number of elements to write.
        cells *= static_cast<std::size_t>(std::max(length, 0));
      }
      byte(elementKind);
      byte(elementType);
      for (std::size_t i = 0; i < elementCount.value_or(cells); ++i) {
        // Past the end of elements the index itself is written, so asking for 16 gives a sixteenth
        // element of 15.
        int32(i < elements.size() ? elements[i] : static_cast<std::int32_t>(i));
      }
    }
    byte(endType);
    return out + trailing;
  }
};

Stream withoutGrid() {
  Stream stream;
  // Both settings belong together: a null record followed by an array, or a reference with no
  // array, is refused by the reader.
  stream.rotationsRecord = 10;
  stream.hasArray = false;
  return stream;
}

TEST(SaveFormat, TheTestStreamStartsOutAsTheWriterWritesIt) {
  // If the defaults drifted from the real layout, the rejecting cases could pass for the wrong
  // reason.
  EXPECT_EQ(Stream{}.bytes(), smallRecordBytes());
  Stream empty = withoutGrid();
  empty.level = 0;
  empty.moves = 0;
  empty.time = 0.0F;
  EXPECT_EQ(empty.bytes(), kEmptyRecordBytes);
}

// The change is applied to a fresh Stream with default fields, and the name identifies the case
// when a check fails.
struct StreamCase {
  const char* name;
  std::function<void(Stream&)> change;
};

// What a conforming encoder may write differently for the same record.
TEST(SaveFormat, AcceptsWhatAConformingEncoderMayWrite) {
  const std::vector<StreamCase> cases = {
      {"another library name", [](Stream& s) { s.libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"; }},
      {"a library name longer than 127 bytes", [](Stream& s) { s.libraryName = std::string(300, 'x'); }},
      {"an empty library name", [](Stream& s) { s.libraryName.clear(); }},
      {"a length prefix in a longer form than needed",
       [](Stream& s) {
         // The low seven bits give 8 + 0 + 0 = 8, the true length of "GameData", spread over three
         // bytes where one would do.
         s.classNamePrefix = Bytes{0x88, 0x80, 0x00};
       }},
      {"header id 0", [](Stream& s) { s.headerId = 0; }},
      {"other consistent ids",
       [](Stream& s) {
         // Ids need only agree with each other: the root with the record, the library with the
         // class, and the reference with the array.
         s.rootId = s.classId = 7;
         s.libraryId = s.classLibraryId = 40;
         s.rotationsReference = s.arrayId = 1000;
       }},
      {"an empty grid",
       [](Stream& s) {
         // With a zero length no elements follow, yet the result is a grid of size 0 by 0 and not
         // an absent one.
         s.lengths = {0, 0};
       }},
      {"a grid without rows",
       [](Stream& s) {
         // The column count of 3 must survive although there are no cells to derive it from.
         s.lengths = {3, 0};
       }},
      {"no grid", [](Stream& s) { s = withoutGrid(); }},
  };
  for (const StreamCase& testCase : cases) {
    Stream stream;
    testCase.change(stream);
    const std::optional<GameData> read = deserializeGameData(stream.bytes());
    ASSERT_TRUE(read.has_value()) << testCase.name;
    EXPECT_EQ(read->level, stream.level) << testCase.name;
    EXPECT_EQ(read->moves, stream.moves) << testCase.name;
    // hasArray is the expectation here because the accepted cases change it only together with the
    // null record.
    EXPECT_EQ(read->rotations.has_value(), stream.hasArray) << testCase.name;
    if (read->rotations) {
      EXPECT_EQ(read->rotations->columns(), stream.lengths[0]) << testCase.name;
      EXPECT_EQ(read->rotations->rows(), stream.lengths[1]) << testCase.name;
    }
  }
}

TEST(SaveFormat, RejectsEveryOtherStream) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Where one id is made invalid its partner is changed with it, as with 0 for both root and
  // record. The stream then breaks the rule on the id itself and not merely the match between the
  // two.
  const std::vector<StreamCase> cases = {
      // the header
      {"another first record", [](Stream& s) { s.headerType = 1; }},
      {"major version 2", [](Stream& s) { s.majorVersion = 2; }},
      {"minor version 1", [](Stream& s) { s.minorVersion = 1; }},
      // the library
      {"no library record", [](Stream& s) { s.libraryType = 5; }},
      {"a library length prefix of six bytes", [](Stream& s) { s.libraryNamePrefix = Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x00}; }},
      {"a library length past the largest int32",
       [](Stream& s) {
         // Decodes to 2^32 - 1, which would turn into -1 if it were stored in an int32 unchecked.
         s.libraryNamePrefix = Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
       }},
      {"a library length of 2^31-1",
       [](Stream& s) {
         // This length does fit an int32, so it has to be refused against the bytes left, without
         // a sum that overflows.
         s.libraryNamePrefix = Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07};
       }},
      // the class layout
      {"a system class record", [](Stream& s) { s.classType = 4; }},
      {"another class name", [](Stream& s) { s.className = "GameDatum"; }},
      {"the class name in another case", [](Stream& s) { s.className = "gamedata"; }},
      {"a class name with a namespace", [](Stream& s) { s.className = "Tessarine.GameData"; }},
      {"three members", [](Stream& s) { s.memberCount = 3; }},
      {"five members", [](Stream& s) { s.memberCount = 5; }},
      {"a member name that differs", [](Stream& s) { s.memberNames[0] = "Level"; }},
      {"members in another order", [](Stream& s) { std::swap(s.memberNames[0], s.memberNames[2]); }},
      {"rotations as a primitive", [](Stream& s) { s.memberKinds[1] = 0; }},
      {"level as a system class", [](Stream& s) { s.memberKinds[0] = 3; }},
      {"level as Int64", [](Stream& s) { s.levelType = 9; }},
      {"moves as Int16", [](Stream& s) { s.movesType = 7; }},
      {"time as Double", [](Stream& s) { s.timeType = 6; }},
      {"rotations as a one-dimensional array", [](Stream& s) { s.rotationsClass = "System.Int32[]"; }},
      {"a class library id the library does not have", [](Stream& s) { s.classLibraryId = 5; }},
      // the ids
      {"a root id that is not the record", [](Stream& s) { s.rootId = 4; }},
      {"id 0 for the record", [](Stream& s) { s.rootId = s.classId = 0; }},
      {"a negative library id", [](Stream& s) { s.libraryId = s.classLibraryId = -2; }},
      {"the library and the record sharing an id", [](Stream& s) { s.libraryId = s.classLibraryId = 1; }},
      {"a reference to another object than the array", [](Stream& s) { s.rotationsReference = 4; }},
      {"the grid referring to the record itself", [](Stream& s) { s.rotationsReference = s.arrayId = 1; }},
      {"the grid sharing the library's id", [](Stream& s) { s.rotationsReference = s.arrayId = 2; }},
      // the member values
      {"rotations as a string record", [](Stream& s) { s.rotationsRecord = 6; }},
      {"ObjectNull followed by an array", [](Stream& s) { s.rotationsRecord = 10; }},
      {"a reference without its array", [](Stream& s) { s.hasArray = false; }},
      // the array
      {"a single-primitive array record", [](Stream& s) { s.arrayType = 15; }},
      {"a single-dimension array", [](Stream& s) { s.arrayKind = 0; }},
      {"a jagged array", [](Stream& s) { s.arrayKind = 1; }},
      {"an array with lower bounds", [](Stream& s) { s.arrayKind = 5; }},
      {"rank 1",
       [](Stream& s) {
         s.rank = 1;
         // A length of 15 matches the 15 elements, so the rank is the only thing out of place. The
         // lengths 3, 5 and 1 below serve the same end.
         s.lengths = {15};
       }},
      {"rank 3",
       [](Stream& s) {
         s.rank = 3;
         s.lengths = {3, 5, 1};
       }},
      {"a negative first length",
       [](Stream& s) {
         s.lengths = {-1, 5};
         // No elements are written, so the array ends as it would for a grid without cells and the
         // negative length is what must be noticed.
         s.elementCount = 0;
       }},
      {"a negative second length",
       [](Stream& s) {
         s.lengths = {3, -5};
         s.elementCount = 0;
       }},
      {"enormous lengths",
       [&](Stream& s) {
         // The product is near 4.6 * 10^18, too large for an int32. The fixed count of 15 keeps
         // the test from trying to write that many elements.
         s.lengths = {kMax, kMax};
         s.elementCount = 15;
       }},
      {"a length larger than the file",
       [&](Stream& s) {
         // Here the product still fits an int32 but would need about 8 GiB of elements, while 60
         // bytes follow, so the claim has to be measured against the data present.
         s.lengths = {kMax, 1};
         s.elementCount = 15;
       }},
      {"one element missing", [](Stream& s) { s.elementCount = 14; }},
      {"one element too many", [](Stream& s) { s.elementCount = 16; }},
      {"elements of a class", [](Stream& s) { s.elementKind = 3; }},
      {"Single elements", [](Stream& s) { s.elementType = 11; }},
      // the end
      {"no MessageEnd", [](Stream& s) { s.endType = 12; }},
      {"a byte after MessageEnd", [](Stream& s) { s.trailing = {0x00}; }},
      {"a second stream after MessageEnd", [](Stream& s) { s.trailing = Stream{}.bytes(); }},
  };
  for (const StreamCase& testCase : cases) {
    Stream stream;
    testCase.change(stream);
    // The reader gives no reason for a refusal, so a case shows only that its change leads to no
    // record.
    EXPECT_FALSE(deserializeGameData(stream.bytes()).has_value()) << testCase.name;
  }
}

// A string that claims one byte more than the stream has left must not be read.
TEST(SaveFormat, RejectsAStringRunningPastTheEnd) {
  Stream stream = withoutGrid();
  const std::size_t nameStart = 17 + 1 + 4 + 2;  // header, library type and id, a two-byte length
  stream.libraryNamePrefix = Bytes{0x80, 0x01};  // a placeholder of the right size
  // The stream with a two-byte prefix is 174 bytes long and the name starts at 24, so 150 bytes
  // are left and 151 are claimed.
  const std::size_t claimed = stream.bytes().size() - nameStart + 1;
  // Two prefix bytes carry 14 bits, so a claim of 0x4000 or more would need a third byte and shift
  // nameStart.
  ASSERT_LT(claimed, 0x4000U);
  // 151 is split into 0x97 (its low seven bits, 0x17, with the continuation bit) and 0x01.
  stream.libraryNamePrefix = Bytes{static_cast<std::uint8_t>((claimed & 0x7F) | 0x80), static_cast<std::uint8_t>(claimed >> 7)};
  EXPECT_FALSE(deserializeGameData(stream.bytes()).has_value());
  // Exactly 150 now, encoded as 96 01: the name can be read in full, and the refusal has to come
  // from the record expected after it.
  stream.libraryNamePrefix = Bytes{static_cast<std::uint8_t>(((claimed - 1) & 0x7F) | 0x80), static_cast<std::uint8_t>((claimed - 1) >> 7)};
  EXPECT_FALSE(deserializeGameData(stream.bytes()).has_value()) << "the whole rest as the name leaves no class record";
}

TEST(SaveFormat, RejectsEveryTruncation) {
  for (const Bytes& whole : {kEmptyRecordBytes, smallRecordBytes()}) {
    // Starts at 0 and stops one short of the whole, so the cuts fall inside each field as well as
    // between fields, and the last one lacks only MessageEnd.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      EXPECT_FALSE(deserializeGameData(std::span(whole.data(), length)).has_value()) << length << " bytes";
    }
  }
}

TEST(SaveFormat, RejectsBytesThatAreNoStream) {
  EXPECT_FALSE(deserializeGameData(Bytes{}).has_value());
  // As long as the small stream, and its first byte even matches the header type; the zeros after
  // it fail on the ids and the major version.
  EXPECT_FALSE(deserializeGameData(Bytes(257, 0x00)).has_value());
  EXPECT_FALSE(deserializeGameData(Bytes(257, 0xFF)).has_value());
  EXPECT_FALSE(deserializeGameData(chars("{\"level\": 3}")).has_value());
}

}  // namespace
}  // namespace tessarine
