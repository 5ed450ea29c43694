#include "state/RC4.h"

#include <array>
#include <utility>

namespace tessarine {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The range a continuation byte must fall in; the second byte of some lead bytes is narrower, which
// rules out overlong forms, surrogates and code points past U+10FFFF.
std::pair<std::uint8_t, std::uint8_t> continuationRange(std::uint8_t lead, std::size_t position) {
  if (position == 1) {
    if (lead == 0xE0) return {0xA0, 0xBF};
    if (lead == 0xED) return {0x80, 0x9F};
    if (lead == 0xF0) return {0x90, 0xBF};
    if (lead == 0xF4) return {0x80, 0x8F};
  }
  return {0x80, 0xBF};
}

// Bytes of the sequence a lead byte starts, or 0 when it starts none.
std::size_t sequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one code point at `position` and moves past it. An invalid sequence yields U+FFFD and moves
// past its longest valid beginning (at least one byte).
char32_t decodeCodePoint(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<std::uint8_t>(text[position]);
  const std::size_t length = sequenceLength(lead);
  if (length == 0) {
    ++position;
    return kReplacementCharacter;
  }
  if (length == 1) {
    ++position;
    return lead;
  }
  char32_t codePoint = lead & (0xFFU >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    const auto [low, high] = continuationRange(lead, k);
    if (position + k >= text.size()) {
      position += k;
      return kReplacementCharacter;
    }
    const auto byte = static_cast<std::uint8_t>(text[position + k]);
    if (byte < low || byte > high) {
      position += k;
      return kReplacementCharacter;
    }
    codePoint = (codePoint << 6) | (byte & 0x3FU);
  }
  position += length;
  return codePoint;
}

}  // namespace

std::vector<std::uint8_t> passPhraseKeyBytes(std::string_view pwd) {
  std::vector<std::uint8_t> key;
  key.reserve(pwd.size());
  std::size_t position = 0;
  while (position < pwd.size()) {
    const char32_t codePoint = decodeCodePoint(pwd, position);
    if (codePoint < 0x10000) {
      key.push_back(static_cast<std::uint8_t>(codePoint & 0xFFU));
    } else {
      // Past the basic plane a character is two UTF-16 code units, a surrogate pair.
      const char32_t offset = codePoint - 0x10000;
      const char32_t highSurrogate = 0xD800 + (offset >> 10);
      const char32_t lowSurrogate = 0xDC00 + (offset & 0x3FFU);
      key.push_back(static_cast<std::uint8_t>(highSurrogate & 0xFFU));
      key.push_back(static_cast<std::uint8_t>(lowSurrogate & 0xFFU));
    }
  }
  return key;
}

std::optional<std::vector<std::uint8_t>> RC4WithKeyBytes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  if (key.empty()) return std::nullopt;

  std::array<std::uint8_t, 256> state{};
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<std::uint8_t>(i);
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < state.size(); ++i) {
    j = static_cast<std::uint8_t>(j + state[i] + key[i % key.size()]);
    std::swap(state[i], state[j]);
  }

  std::vector<std::uint8_t> output(data.size());
  std::uint8_t i = 0;
  j = 0;
  for (std::size_t n = 0; n < data.size(); ++n) {
    i = static_cast<std::uint8_t>(i + 1);
    j = static_cast<std::uint8_t>(j + state[i]);
    std::swap(state[i], state[j]);
    output[n] = static_cast<std::uint8_t>(data[n] ^ state[static_cast<std::uint8_t>(state[i] + state[j])]);
  }
  return output;
}

std::optional<std::vector<std::uint8_t>> RC4(std::string_view pwd, std::span<const std::uint8_t> data) {
  const std::vector<std::uint8_t> key = passPhraseKeyBytes(pwd);
  return RC4WithKeyBytes(key, data);
}

}  // namespace tessarine
