/*
 * Parks each callback under a fresh id before asking the page, whose later answer carries that id
 * and takes the callback out.
 */
#include "platform/web/WebAddressFetcher.h"

#include <cstdlib>
#include <utility>

#include "platform/web/WebBridge.h"

namespace tessarine {

void WebAddressFetcher::fetch(const std::string& address, std::function<void(FetchedAddress)> answer) {
  const int id = nextId_++;
  inFlight_[id] = std::move(answer);
  tsr_fetch(id, address.c_str());
}

void WebAddressFetcher::deliver(int fetchId, FetchedAddress answer) {
  const auto found = inFlight_.find(fetchId);
  if (found == inFlight_.end()) return;
  // Taken out and erased before the call, so a callback that starts another fetch can change the
  // map freely.
  const std::function<void(FetchedAddress)> waiting = std::move(found->second);
  inFlight_.erase(found);
  if (waiting) waiting(std::move(answer));
}

std::string WebAddressFetcher::siteAddress(const std::string& relative) {
  char* resolved = tsr_site_address(relative.c_str());
  if (!resolved) return relative;
  // Copied before the page's buffer is freed.
  std::string result(resolved);
  std::free(resolved);
  return result;
}

}  // namespace tessarine
