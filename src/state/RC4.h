#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tessarine {

// The save files' cipher: standard RC4 with no key-stream bytes discarded. Encryption and decryption
// are the same operation.
//
// The key of a pass phrase is the low 8 bits of each UTF-16 code unit of the phrase, cycled to 256
// bytes, so an ASCII phrase keys RC4 with exactly its bytes and only the first 256 code units of a
// longer phrase count. Pass phrases are UTF-8; a byte that does not start a valid UTF-8 sequence
// stands for U+FFFD, as the usual decoders read it.
//
// An empty pass phrase keys nothing: the result is absent, and callers treat it as a failure. Any
// other pass phrase gives a new array of the data's length; the input is not changed.
std::optional<std::vector<std::uint8_t>> RC4(std::string_view pwd, std::span<const std::uint8_t> data);

// The same cipher under raw key bytes; bytes past the 256th take no part. No key bytes: absent.
std::optional<std::vector<std::uint8_t>> RC4WithKeyBytes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

// The key bytes of a pass phrase as described above, one per UTF-16 code unit, before cycling.
std::vector<std::uint8_t> passPhraseKeyBytes(std::string_view pwd);

}  // namespace tessarine
