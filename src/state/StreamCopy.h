#pragma once

#include <cstdint>
#include <iosfwd>

namespace tessarine {

// Copies the rest of `source` into `destination` through a 2048-byte buffer: each read that yields
// bytes is written on, and the first read that yields none ends the copy. The result is the number of
// bytes written. A write that fails stops the copy; the bytes of that write are not counted, and the
// destination keeps its failed state for the caller to see.
std::int64_t CopyTo(std::istream& source, std::ostream& destination);

}  // namespace tessarine
