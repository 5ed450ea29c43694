/*
 * Hashes through OpenSSL's one-call EVP_Digest, then spells the 16 bytes out as text.
 */
#include "state/Md5.h"

#include <openssl/evp.h>

#include <array>

namespace tessarine {

std::string getMd5Hash(std::string_view input) {
  if (input.empty()) return {};

  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int digestLength = 0;
  if (EVP_Digest(input.data(), input.size(), digest.data(), &digestLength, EVP_md5(), nullptr) != 1 || digestLength != 16) {
    return {};
  }

  constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * digestLength);
  for (unsigned int i = 0; i < digestLength; ++i) {
    // The high four bits come first: byte 0x3A adds '3', then 'a', so 16 bytes give 32 digits.
    text += kHexDigits[digest[i] >> 4];
    text += kHexDigits[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace tessarine
