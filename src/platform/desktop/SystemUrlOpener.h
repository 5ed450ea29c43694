#pragma once

#include <string>

#include "platform/facilities/UrlOpener.h"

namespace tessarine {

class Log;

// Opens addresses with the desktop's handler (xdg-open), started directly, never through a shell, and
// only for addresses that begin with a scheme, so that no address can pass as an option.
class SystemUrlOpener : public UrlOpener {
 public:
  void attach(Log& log) { log_ = &log; }
  void open(const std::string& address) override;
  // The desktop's handler opens web pages, mail and files; an application store's own address it does not.
  bool canOpen(const std::string& address) const override;

  static bool looksLikeAnAddress(const std::string& address);

 private:
  Log* log_ = nullptr;
};

}  // namespace tessarine
