// The MD5 of the WebAssembly build, checked natively: RFC 1321's own test suite, and agreement with the
// OpenSSL digest the desktop build uses on the inputs the save files are opened with and on lengths
// around the padding boundaries.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/Md5.h"
#include "state/Rfc1321Md5.h"

namespace tessarine {
namespace {

TEST(Rfc1321Md5, GivesTheDigestsOfTheRfcTestSuite) {
  const std::vector<std::pair<std::string, std::string>> suite = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : suite) EXPECT_EQ(rfc1321Md5Hex(input), digest) << '"' << input << '"';
}

TEST(Rfc1321Md5, AgreesWithTheDesktopDigestAtEveryPaddingBoundary) {
  std::string input;
  for (int length = 1; length <= 200; ++length) {
    input += static_cast<char>((length * 37) & 0xFF);  // every byte value, high bit included
    EXPECT_EQ(rfc1321Md5Hex(input), getMd5Hash(input)) << "length " << length;
  }
  const std::string saveKey = "Tq7#mB2v!Lw9@xR4pZ8&nK3^cF6*hJ1s";
  EXPECT_EQ(rfc1321Md5Hex(saveKey), getMd5Hash(saveKey));
}

}  // namespace
}  // namespace tessarine
