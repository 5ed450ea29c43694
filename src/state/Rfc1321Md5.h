#pragma once

#include <string>
#include <string_view>

namespace tessarine {

// MD5 as RFC 1321 defines it, written out here for builds without a crypto library (the WebAssembly
// build). The digest of the input's bytes as 32 lower-case hexadecimal digits, for any input, empty
// included.
std::string rfc1321Md5Hex(std::string_view input);

}  // namespace tessarine
