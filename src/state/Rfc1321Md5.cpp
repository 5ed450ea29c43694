/*
 * Computes an MD5 digest in one call, with no state kept between calls. Whole 64-byte blocks are
 * mixed straight from the input, then the remainder is padded in a local buffer and mixed the same
 * way. Each block changes the four state words that the next one starts from, so blocks must be
 * added in input order. The final words are printed as hexadecimal.
 */
#include "state/Rfc1321Md5.h"

#include <array>
#include <cstdint>

namespace tessarine {

namespace {

// The per-step shift amounts and the sine-derived constants of RFC 1321, section 3.4.
constexpr std::array<std::uint32_t, 64> kShifts = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                                                   14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                                                   4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};
constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1,
    0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453,
    0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942,
    0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d,
    0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Needs bits from 1 to 31, since a shift by 32 is undefined; kShifts holds 4 to 23.
std::uint32_t rotateLeft(std::uint32_t value, std::uint32_t bits) { return (value << bits) | (value >> (32 - bits)); }

struct Md5State {
  std::array<std::uint32_t, 4> words = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

  // Reads exactly 64 bytes from block, so the caller must have that many there.
  void addBlock(const std::uint8_t* block) {
    std::array<std::uint32_t, 16> message{};
    for (std::size_t i = 0; i < 16; ++i) {
      // Built byte by byte, low byte first, so the result is the same on hosts of either byte
      // order.
      message[i] = static_cast<std::uint32_t>(block[4 * i]) | (static_cast<std::uint32_t>(block[4 * i + 1]) << 8) |
                   (static_cast<std::uint32_t>(block[4 * i + 2]) << 16) | (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
    }
    std::uint32_t a = words[0];
    std::uint32_t b = words[1];
    std::uint32_t c = words[2];
    std::uint32_t d = words[3];
    for (std::uint32_t step = 0; step < 64; ++step) {
      std::uint32_t mixed = 0;
      std::uint32_t index = 0;
      if (step < 16) {
        mixed = (b & c) | (~b & d);
        index = step;
      } else if (step < 32) {
        mixed = (d & b) | (~d & c);
        // Each round visits all 16 message words in its own order: here step 16 takes word 1, step
        // 17 word 6, step 18 word 11.
        index = (5 * step + 1) % 16;
      } else if (step < 48) {
        mixed = b ^ c ^ d;
        index = (3 * step + 5) % 16;
      } else {
        mixed = c ^ (b | ~d);
        index = (7 * step) % 16;
      }
      // The old d is saved before the roles shift, and b is computed while a still holds its old
      // value; reordering these lines changes the digest.
      const std::uint32_t next = d;
      d = c;
      c = b;
      b = b + rotateLeft(a + mixed + kSines[step] + message[index], kShifts[step]);
      a = next;
    }
    words[0] += a;
    words[1] += b;
    words[2] += c;
    words[3] += d;
  }
};

}  // namespace

std::string rfc1321Md5Hex(std::string_view input) {
  Md5State state;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
  // Rounds down to full blocks: 130 bytes give 128 here and a rest of 2.
  std::size_t whole = input.size() / 64 * 64;
  for (std::size_t offset = 0; offset < whole; offset += 64) state.addBlock(bytes + offset);

  // The tail: a one bit, zeros up to 56 bytes modulo 64, then the length in bits, little-endian.
  std::array<std::uint8_t, 128> tail{};
  const std::size_t rest = input.size() - whole;
  for (std::size_t i = 0; i < rest; ++i) tail[i] = bytes[whole + i];
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes need 9 bytes after the rest, so 55 fit in one block while
  // 56 need a second.
  const std::size_t tailLength = rest < 56 ? 64 : 128;
  const std::uint64_t bitLength = static_cast<std::uint64_t>(input.size()) * 8U;
  for (std::size_t i = 0; i < 8; ++i) tail[tailLength - 8 + i] = static_cast<std::uint8_t>(bitLength >> (8 * i));
  for (std::size_t offset = 0; offset < tailLength; offset += 64) state.addBlock(tail.data() + offset);

  constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(32);
  for (const std::uint32_t word : state.words) {
    for (std::uint32_t shift = 0; shift < 32; shift += 8) {
      // Low byte first, as the digest is defined: a word 0x67452301 prints as "01234567".
      const auto byte = static_cast<std::uint8_t>(word >> shift);
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0x0F];
    }
  }
  return text;
}

}  // namespace tessarine
