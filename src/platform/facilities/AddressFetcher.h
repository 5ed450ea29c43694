#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessarine {

// What came back for an address: its bytes, or why there are none.
struct FetchedAddress {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty when the bytes came
};

// Fetches what lies behind addresses that are no file of this machine: in the browser, the files of
// the site the game runs in (the page's fetch, so that the service worker answers it offline). The
// runtime hands it the web requests it cannot read as files; a platform without one fails them.
class AddressFetcher {
 public:
  virtual ~AddressFetcher() = default;
  // Starts fetching `address`. `answer` runs once, on the main thread between two frames (never inside
  // this call), with the bytes or an error; it may never run at all when the other side never answers.
  // The runtime asks for no frames while it waits, so a platform whose loop sleeps wakes it with the answer.
  virtual void fetch(const std::string& address, std::function<void(FetchedAddress)> answer) = 0;
};

}  // namespace tessarine
