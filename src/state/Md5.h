#pragma once

#include <string>
#include <string_view>

namespace tessarine {

// The MD5 digest of the input's bytes as 32 lower-case hexadecimal digits; the empty string for empty
// input (no digest is taken). Should the crypto library refuse MD5 (a FIPS-only build), the result is
// also the empty string, which no save file opens under.
std::string getMd5Hash(std::string_view input);

}  // namespace tessarine
