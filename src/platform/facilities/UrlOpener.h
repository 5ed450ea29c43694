#pragma once

#include <string>

namespace tessarine {

// Opens an address with the system (the browser, or the application that handles it). The game goes on
// running; the outcome is the system's affair.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& address) = 0;
};

}  // namespace tessarine
