#include "platform/web/WebUrlOpener.h"

#include "platform/web/WebBridge.h"

namespace tessarine {

void WebUrlOpener::open(const std::string& address) { tsr_open_url(address.c_str()); }

}  // namespace tessarine
