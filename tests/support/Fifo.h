#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>

namespace tessarine::testsupport {

// A FIFO at a path, with no writer: opening it for reading the ordinary way blocks for ever.
inline bool makeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// Runs `work`, which must not block on the FIFO at `fifo`, and returns whether it ended within a few
// seconds. When it did not, a writer opens and closes the FIFO so that a reader stuck in its open or
// its read is released and the test can fail instead of hanging.
template <typename Work>
bool endsWithoutWaitingOn(const std::string& fifo, Work&& work) {
  auto running = std::async(std::launch::async, std::forward<Work>(work));
  if (running.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
  while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  return false;
}

}  // namespace tessarine::testsupport
