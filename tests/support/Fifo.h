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
// seconds. When it did not, the test opens the FIFO's other ends itself, reading whatever comes, so
// that work stuck in an open or a read (as a reader) or in an open or a write (as a writer) is
// released and the test fails instead of hanging.
template <typename Work>
bool endsWithoutWaitingOn(const std::string& fifo, Work&& work) {
  auto running = std::async(std::launch::async, std::forward<Work>(work));
  if (running.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    char drained[4096];
    while (reader >= 0 && ::read(reader, drained, sizeof drained) > 0) {
    }
  }
  if (reader >= 0) ::close(reader);
  return false;
}

}  // namespace tessarine::testsupport
