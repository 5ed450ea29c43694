/*
 * Sends addresses to the page to open, and judges from the scheme alone whether a browser can open
 * one.
 */
#include "platform/web/WebUrlOpener.h"

#include "platform/web/WebBridge.h"

namespace tessarine {

void WebUrlOpener::open(const std::string& address) { tsr_open_url(address.c_str()); }

bool WebUrlOpener::canOpen(const std::string& address) const {
  const std::string scheme = schemeOf(address);
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace tessarine
