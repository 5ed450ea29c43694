/*
 * Builds a complete WAV image in memory, then hands it to the file layer in one call. Both size
 * fields are computed before the first byte is appended, so fields go out strictly in file order
 * and none is patched later.
 */
#include "sounds/WavWriter.h"

#include "platform/storage/FileSystem.h"

namespace tessarine::sounds {
namespace {

class LittleEndianBytes {
 public:
  explicit LittleEndianBytes(std::size_t capacity) { bytes_.reserve(capacity); }

  // The array length of 5 counts the literal's terminating zero, which is not written; a literal
  // of another length does not compile.
  void tag(const char (&fourCharacters)[5]) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(fourCharacters[i]));
  }
  void u16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
  }
  // Moves the buffer out, so this must be the last call on the object.
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
  constexpr std::uint16_t kPcm = 1;
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBitsPerSample = 16;
  constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

  LittleEndianBytes out(kWavHeaderSize + dataSize);
  out.tag("RIFF");
  // Three samples give a dataSize of 6 and 44 - 8 + 6 = 42 here.
  out.u32(kWavHeaderSize - 8 + dataSize);  // everything after this field
  out.tag("WAVE");
  out.tag("fmt ");
  // Byte count of the six fields up to the next tag: 2 + 2 + 4 + 4 + 2 + 2.
  out.u32(16);
  out.u16(kPcm);
  out.u16(kChannels);
  out.u32(static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, 88200 at the default rate.
  out.u32(static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
  out.u16(kBlockAlign);
  out.u16(kBitsPerSample);
  out.tag("data");
  out.u32(dataSize);
  for (std::int16_t sample : samples) out.u16(static_cast<std::uint16_t>(sample));  // two's complement bits
  return out.take();
}

bool writeWav(const std::string& path, std::span<const std::int16_t> samples, std::string* error, int sampleRate) {
  return files::writeAtomically(path, encodeWav(samples, sampleRate), error);
}

}  // namespace tessarine::sounds
