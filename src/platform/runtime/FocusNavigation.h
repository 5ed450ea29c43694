#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/runtime/Math.h"

namespace tessarine {

enum class FocusStep { Next, Previous, Left, Right, Up, Down };

// Where the keyboard focus goes among the buttons it may rest on, given their rectangles (screen
// pixels, y from the bottom edge) in the order of the interface tree: Tab (Next) and Shift+Tab
// (Previous) walk that order round; an arrow goes to the nearest button on that side (within a right
// angle about the arrow), preferring one in line with the focused button; with none the focus stays.
std::size_t focusAfter(const std::vector<PixelRect>& buttons, std::size_t focused, FocusStep step);

}  // namespace tessarine
