#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/facilities/RgbImage.h"

namespace tessarine {

// Encodes a picture as an 8-bit RGB PNG (no alpha channel); nothing for an empty or inconsistent image.
std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& image);

}  // namespace tessarine
