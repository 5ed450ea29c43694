#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessarine::sounds {

// The game's sound files are 16-bit PCM, mono, in a plain RIFF/WAVE container: a 44-byte header (the
// "fmt " chunk and the "data" chunk's size) followed by the samples, every field little-endian.
constexpr int kSampleRate = 44100;
constexpr int kWavHeaderSize = 44;

// The complete file content. Written byte by byte, so it is the same on every host whatever its byte order.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate = kSampleRate);

// Writes the file crash-safely (a torn file is never left behind); on failure `error` says why.
bool writeWav(const std::string& path, std::span<const std::int16_t> samples, std::string* error, int sampleRate = kSampleRate);

}  // namespace tessarine::sounds
