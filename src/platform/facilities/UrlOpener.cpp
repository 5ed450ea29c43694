/*
 * Finds the scheme by checking and lowering each character before the first colon; a character
 * that no scheme may hold, such as the slash in "a/b:c", empties the result.
 */
#include "platform/facilities/UrlOpener.h"

#include <cctype>

namespace tessarine {

std::string schemeOf(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    // The cast keeps isalnum and tolower defined for bytes above 127.
    const auto c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  return scheme;
}

}  // namespace tessarine
