#pragma once

#include <string>

#include "platform/facilities/UrlOpener.h"

namespace tessarine {

// Opens an address in a new browsing context that cannot reach back into the game.
class WebUrlOpener : public UrlOpener {
 public:
  void open(const std::string& address) override;
  // A browser opens web pages and mail; an application store's own address opens nothing.
  bool canOpen(const std::string& address) const override;
};

}  // namespace tessarine
