#include "state/RC4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessarine {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The classic pass phrase examples: an ASCII pass phrase keys RC4 with its bytes.
TEST(RC4, EncryptsTheClassicExamples) {
  struct Example {
    const char* key;
    const char* plaintext;
    const char* ciphertext;
  };
  for (const Example& example : {Example{"Key", "Plaintext", "bbf316e8d940af0ad3"}, Example{"Wiki", "pedia", "1021bf0420"},
                                 Example{"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"}}) {
    EXPECT_EQ(RC4(example.key, bytesOf(example.plaintext)), fromHex(example.ciphertext)) << example.key;
  }
}

// Key streams of RFC 6229 at the start, around the 256th byte and near 4 KiB.
TEST(RC4, ProducesThePublishedKeyStreams) {
  struct Vector {
    const char* key;
    std::size_t offset;
    const char* stream;
  };
  const Vector vectors[] = {
      {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
      {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
      {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
      {"0102030405", 4080, "068326a2118416d21f9d04b2cd1ca050"},
      {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
      {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
      {"0102030405060708090a0b0c0d0e0f10", 256, "d39d566bc6bce3010768151549f3873f"},
      {"0102030405060708090a0b0c0d0e0f10", 4096, "a36a4c301ae8ac13610ccbc12256cacc"},
      {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 0, "eaa6bd25880bf93d3f5d1e4ca2611d91"},
      {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 4096, "f3e4c0a2e02d1d01f7f0a74618af2b48"},
      {"833222772a", 0, "80ad97bdc973df8a2e879e92a497efda"},
      {"833222772a", 4080, "6349d126a37afcba89794f9804914fdc"},
  };
  const Bytes zeros(4112, 0);
  for (const Vector& vector : vectors) {
    const Bytes key = fromHex(vector.key);
    const std::optional<Bytes> stream = RC4WithKeyBytes(key, zeros);
    ASSERT_TRUE(stream.has_value());
    const Bytes part(stream->begin() + static_cast<std::ptrdiff_t>(vector.offset),
                     stream->begin() + static_cast<std::ptrdiff_t>(vector.offset + 16));
    EXPECT_EQ(part, fromHex(vector.stream)) << vector.key << " at " << vector.offset;
    // These key bytes are all below 0x80, so the same key is also a pass phrase.
    if (key[0] < 0x80) {
      EXPECT_EQ(RC4(std::string(key.begin(), key.end()), zeros), stream) << vector.key;
    }
  }
}

TEST(RC4, IsItsOwnInverseAndLeavesItsInputAlone) {
  const Bytes plaintext = bytesOf("the player's progress");
  const Bytes copy = plaintext;
  const std::optional<Bytes> ciphertext = RC4("pass phrase", plaintext);
  ASSERT_TRUE(ciphertext.has_value());
  EXPECT_EQ(plaintext, copy);
  EXPECT_NE(*ciphertext, plaintext);
  EXPECT_EQ(RC4("pass phrase", *ciphertext), plaintext);
  EXPECT_EQ(RC4("pass phrase", Bytes{}), Bytes{});
}

TEST(RC4, AnEmptyPassPhraseKeysNothing) {
  EXPECT_FALSE(RC4("", bytesOf("data")).has_value());
  EXPECT_FALSE(RC4("", Bytes{}).has_value());
  EXPECT_FALSE(RC4WithKeyBytes({}, bytesOf("data")).has_value());
}

// The key is the low byte of each UTF-16 code unit, so characters beyond ASCII count by that byte.
TEST(RC4, KeysNonAsciiPassPhrasesByTheLowBytesOfTheirUtf16CodeUnits) {
  struct Phrase {
    const char* utf8;
    Bytes keyBytes;
  };
  const Phrase phrases[] = {
      {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},  // U+00E9
      {"\xE2\x82\xAC"
       "5",
       {0xAC, '5'}},                             // U+20AC, one code unit
      {"a\xF0\x9F\x98\x80", {'a', 0x3D, 0x00}},  // U+1F600, the surrogate pair D83D DE00
      {"\xFF"
       "a",
       {0xFD, 'a'}},  // not UTF-8: U+FFFD
      {"\xE2\x82"
       "a",
       {0xFD, 'a'}},                         // a sequence cut short: one U+FFFD
      {"\xC0\xAF", {0xFD, 0xFD}},            // an overlong form
      {"\xED\xA0\x80", {0xFD, 0xFD, 0xFD}},  // an encoded surrogate
  };
  const Bytes data = bytesOf("some bytes to encrypt");
  for (const Phrase& phrase : phrases) {
    EXPECT_EQ(passPhraseKeyBytes(phrase.utf8), phrase.keyBytes) << phrase.utf8;
    EXPECT_EQ(RC4(phrase.utf8, data), RC4WithKeyBytes(phrase.keyBytes, data)) << phrase.utf8;
  }
}

TEST(RC4, OnlyTheFirst256CodeUnitsOfALongPassPhraseCount) {
  const std::string phrase(256, 'k');
  const Bytes data(512, 0);
  EXPECT_EQ(RC4(phrase + "anything", data), RC4(phrase, data));
  EXPECT_NE(RC4(phrase.substr(0, 255) + "x", data), RC4(phrase, data));
}

}  // namespace
}  // namespace tessarine
