#pragma once

#include <string>

namespace tessarine {

// Opens an address with the system (the browser, or the application that handles it). The game goes on
// running; the outcome is the system's affair.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& address) = 0;
  // Whether something here opens addresses of this kind at all: a browser opens a web page, but no
  // application store's own "market:" address.
  virtual bool canOpen(const std::string& address) const = 0;
};

// The address's scheme, lower case, without its colon; empty when it has none.
std::string schemeOf(const std::string& address);

}  // namespace tessarine
