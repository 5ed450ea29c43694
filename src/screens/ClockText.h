#pragma once

#include <string>

namespace tessarine {

// Whole seconds as a clock shows them: "0:42", "12:05", "1:02:03". A negative time shows as 0:00 and
// a huge one stops at a hundred thousand hours.
std::string clockText(float seconds);

}  // namespace tessarine
