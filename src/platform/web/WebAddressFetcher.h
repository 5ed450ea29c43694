#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/facilities/AddressFetcher.h"

namespace tessarine {

// The page's fetch: the page asks for the address (through the service worker, so that the site's
// files come offline too) and hands the bytes or the error back through tessarine_web_fetched. A fetch
// that takes too long is given up by the page, so every fetch is answered.
class WebAddressFetcher : public AddressFetcher {
 public:
  void fetch(const std::string& address, std::function<void(FetchedAddress)> answer) override;
  // The page's answer to fetch `fetchId`; an answer for no fetch in flight is ignored.
  void deliver(int fetchId, FetchedAddress answer);

  // The address of `relative` on the site the page was loaded from ("assets" gives
  // "https://host/path/assets"), as the page resolves it.
  static std::string siteAddress(const std::string& relative);

 private:
  std::unordered_map<int, std::function<void(FetchedAddress)>> inFlight_;
  int nextId_ = 1;
};

}  // namespace tessarine
