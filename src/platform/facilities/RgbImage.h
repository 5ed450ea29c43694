#pragma once

#include <cstdint>
#include <vector>

namespace tessarine {

// An 8-bit RGB picture without alpha, rows from the top, three bytes a pixel.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace tessarine
