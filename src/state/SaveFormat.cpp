#include "state/SaveFormat.h"

#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <string>

namespace tessarine {

namespace {

// MS-NRBF record types of a GameData stream.
constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kBinaryArray = 7;
constexpr std::uint8_t kMemberReference = 9;
constexpr std::uint8_t kObjectNull = 10;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;

// Member kinds (BinaryTypeEnumeration), primitive types and array kinds.
constexpr std::uint8_t kKindPrimitive = 0;
constexpr std::uint8_t kKindSystemClass = 3;
constexpr std::uint8_t kPrimitiveInt32 = 8;
constexpr std::uint8_t kPrimitiveSingle = 11;
constexpr std::uint8_t kArrayRectangular = 2;

constexpr std::int32_t kStreamMajorVersion = 1;
constexpr std::int32_t kStreamMinorVersion = 0;
constexpr std::int32_t kGridRank = 2;

// The ids our writer gives: the record is object 1 (the root), the library 2, the grid 3.
constexpr std::int32_t kRecordId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kGridId = 3;

constexpr std::string_view kClassName = "GameData";
constexpr std::string_view kGridClassName = "System.Int32[,]";

// The members of GameData in stored order, each with its kind and the kind's detail: a primitive
// type for primitives, a class name for the system class.
struct Member {
  std::string_view name;
  std::uint8_t kind;
  std::uint8_t primitiveType;
  std::string_view className;
};
constexpr std::array<Member, 4> kMembers = {{
    {"level", kKindPrimitive, kPrimitiveInt32, {}},
    {"rotations", kKindSystemClass, 0, kGridClassName},
    {"moves", kKindPrimitive, kPrimitiveInt32, {}},
    {"time", kKindPrimitive, kPrimitiveSingle, {}},
}};

// Appends little-endian values to a byte array, whatever the host's byte order.
class ByteWriter {
 public:
  void byte(std::uint8_t value) { bytes_.push_back(value); }

  void int32(std::int32_t value) { uint32(static_cast<std::uint32_t>(value)); }

  void single(float value) { uint32(std::bit_cast<std::uint32_t>(value)); }

  // A length-prefixed string: the byte count in 7-bit groups, low group first, the high bit set on
  // every byte but the last; then the UTF-8 bytes.
  void string(std::string_view text) {
    std::size_t length = text.size();
    while (length >= 0x80) {
      byte(static_cast<std::uint8_t>((length & 0x7FU) | 0x80U));
      length >>= 7;
    }
    byte(static_cast<std::uint8_t>(length));
    for (char c : text) byte(static_cast<std::uint8_t>(c));
  }

  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  void uint32(std::uint32_t bits) {
    for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(bits >> shift));
  }

  std::vector<std::uint8_t> bytes_;
};

// Reads little-endian values from untrusted bytes. Every read checks the bytes remaining and reports
// failure instead of reading past the end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return remaining() == 0; }

  bool byte(std::uint8_t& value) {
    if (remaining() < 1) return false;
    value = bytes_[position_++];
    return true;
  }

  bool int32(std::int32_t& value) {
    std::uint32_t bits = 0;
    if (!uint32(bits)) return false;
    value = static_cast<std::int32_t>(bits);
    return true;
  }

  bool single(float& value) {
    std::uint32_t bits = 0;
    if (!uint32(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
  }

  // A length-prefixed string, as a view into the input (nothing is allocated). The length takes at
  // most five 7-bit groups and may not exceed the largest int32, as a conforming reader demands.
  bool string(std::string_view& text) {
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
      std::uint8_t part = 0;
      if (group == 5 || !byte(part)) return false;
      length |= static_cast<std::uint64_t>(part & 0x7FU) << (7 * group);
      if ((part & 0x80U) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    if (length > remaining()) return false;
    text = std::string_view(reinterpret_cast<const char*>(bytes_.data() + position_), static_cast<std::size_t>(length));
    position_ += static_cast<std::size_t>(length);
    return true;
  }

  bool expectByte(std::uint8_t expected) {
    std::uint8_t value = 0;
    return byte(value) && value == expected;
  }

  bool expectInt32(std::int32_t expected) {
    std::int32_t value = 0;
    return int32(value) && value == expected;
  }

  bool expectString(std::string_view expected) {
    std::string_view text;
    return string(text) && text == expected;
  }

 private:
  bool uint32(std::uint32_t& bits) {
    if (remaining() < 4) return false;
    bits = 0;
    for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<std::uint32_t>(bytes_[position_++]) << shift;
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// The ids a stream gives its objects; the reader checks that they fit together.
struct StreamIds {
  std::int32_t root = 0;
  std::int32_t library = 0;
  std::int32_t record = 0;
  std::optional<std::int32_t> gridReference;
};

bool readHeader(ByteReader& in, StreamIds& ids) {
  std::int32_t headerId = 0;  // unused by readers
  return in.expectByte(kSerializedStreamHeader) && in.int32(ids.root) && in.int32(headerId) && in.expectInt32(kStreamMajorVersion) &&
         in.expectInt32(kStreamMinorVersion);
}

bool readLibrary(ByteReader& in, StreamIds& ids) {
  std::string_view name;  // any library name will do
  return in.expectByte(kBinaryLibrary) && in.int32(ids.library) && in.string(name);
}

bool readClassLayout(ByteReader& in, StreamIds& ids) {
  if (!in.expectByte(kClassWithMembersAndTypes) || !in.int32(ids.record) || !in.expectString(kClassName) ||
      !in.expectInt32(static_cast<std::int32_t>(kMembers.size()))) {
    return false;
  }
  for (const Member& member : kMembers) {
    if (!in.expectString(member.name)) return false;
  }
  for (const Member& member : kMembers) {
    if (!in.expectByte(member.kind)) return false;
  }
  for (const Member& member : kMembers) {
    const bool detailMatches = member.kind == kKindPrimitive ? in.expectByte(member.primitiveType) : in.expectString(member.className);
    if (!detailMatches) return false;
  }
  return in.expectInt32(ids.library);
}

bool readGridMember(ByteReader& in, StreamIds& ids) {
  std::uint8_t recordType = 0;
  if (!in.byte(recordType)) return false;
  if (recordType == kObjectNull) return true;
  if (recordType != kMemberReference) return false;
  std::int32_t reference = 0;
  if (!in.int32(reference)) return false;
  ids.gridReference = reference;
  return true;
}

bool readMemberValues(ByteReader& in, StreamIds& ids, GameData& data) {
  return in.int32(data.level) && readGridMember(in, ids) && in.int32(data.moves) && in.single(data.time);
}

bool readGrid(ByteReader& in, std::int32_t expectedId, GameData& data) {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  if (!in.expectByte(kBinaryArray) || !in.expectInt32(expectedId) || !in.expectByte(kArrayRectangular) || !in.expectInt32(kGridRank) ||
      !in.int32(columns) || !in.int32(rows) || !in.expectByte(kKindPrimitive) || !in.expectByte(kPrimitiveInt32)) {
    return false;
  }
  if (columns < 0 || rows < 0) return false;
  // Both lengths are below 2^31, so their product fits in 64 bits; the elements must be in the file
  // before the grid is allocated.
  const std::uint64_t cellCount = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
  if (cellCount > in.remaining() / 4) return false;

  Grid<std::int32_t> grid(columns, rows);
  // The file's order (second index fastest) is the grid's own storage order.
  for (std::int32_t& cell : grid.cells()) {
    if (!in.int32(cell)) return false;
  }
  data.rotations = std::move(grid);
  return true;
}

bool idsFitTogether(const StreamIds& ids) {
  if (ids.root <= 0 || ids.library <= 0 || ids.record <= 0) return false;
  if (ids.root != ids.record || ids.library == ids.record) return false;
  if (!ids.gridReference) return true;
  const std::int32_t grid = *ids.gridReference;
  return grid > 0 && grid != ids.record && grid != ids.library;
}

}  // namespace

std::vector<std::uint8_t> serializeGameData(const GameData& data) {
  ByteWriter out;

  out.byte(kSerializedStreamHeader);
  out.int32(kRecordId);
  out.int32(kHeaderId);
  out.int32(kStreamMajorVersion);
  out.int32(kStreamMinorVersion);

  out.byte(kBinaryLibrary);
  out.int32(kLibraryId);
  out.string(kSaveLibraryName);

  out.byte(kClassWithMembersAndTypes);
  out.int32(kRecordId);
  out.string(kClassName);
  out.int32(static_cast<std::int32_t>(kMembers.size()));
  for (const Member& member : kMembers) out.string(member.name);
  for (const Member& member : kMembers) out.byte(member.kind);
  for (const Member& member : kMembers) {
    if (member.kind == kKindPrimitive) {
      out.byte(member.primitiveType);
    } else {
      out.string(member.className);
    }
  }
  out.int32(kLibraryId);

  out.int32(data.level);
  if (data.rotations) {
    out.byte(kMemberReference);
    out.int32(kGridId);
  } else {
    out.byte(kObjectNull);
  }
  out.int32(data.moves);
  out.single(data.time);

  if (data.rotations) {
    const Grid<std::int32_t>& grid = *data.rotations;
    out.byte(kBinaryArray);
    out.int32(kGridId);
    out.byte(kArrayRectangular);
    out.int32(kGridRank);
    out.int32(grid.columns());
    out.int32(grid.rows());
    out.byte(kKindPrimitive);
    out.byte(kPrimitiveInt32);
    for (std::int32_t cell : grid.cells()) out.int32(cell);
  }

  out.byte(kMessageEnd);
  return out.take();
}

std::optional<GameData> deserializeGameData(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  StreamIds ids;
  GameData data;
  if (!readHeader(in, ids) || !readLibrary(in, ids) || !readClassLayout(in, ids) || !readMemberValues(in, ids, data)) {
    return std::nullopt;
  }
  if (ids.gridReference && !readGrid(in, *ids.gridReference, data)) return std::nullopt;
  if (!in.expectByte(kMessageEnd) || !in.atEnd()) return std::nullopt;
  if (!idsFitTogether(ids)) return std::nullopt;
  return data;
}

}  // namespace tessarine
