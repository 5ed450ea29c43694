/*
 * Copies between streams block by block, judging the source by the bytes it delivered and not by
 * its state.
 */
#include "state/StreamCopy.h"

#include <array>
#include <istream>
#include <ostream>

namespace tessarine {

std::int64_t CopyTo(std::istream& source, std::ostream& destination) {
  std::array<char, 2048> buffer{};
  std::int64_t total = 0;
  while (true) {
    source.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last short read sets the fail bit yet delivers bytes: 5000 arrive as 2048, 2048 and 904.
    const std::streamsize count = source.gcount();
    if (count <= 0) break;
    destination.write(buffer.data(), count);
    if (!destination) break;
    total += count;
  }
  return total;
}

}  // namespace tessarine
