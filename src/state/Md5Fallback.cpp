// getMd5Hash for builds without OpenSSL (the WebAssembly build): the same digests from the RFC 1321
// implementation, with the same rule that empty input has none.
#include "state/Md5.h"
#include "state/Rfc1321Md5.h"

namespace tessarine {

std::string getMd5Hash(std::string_view input) { return input.empty() ? std::string() : rfc1321Md5Hex(input); }

}  // namespace tessarine
