#pragma once

#include <cstdint>
#include <string_view>

namespace tessarine {

// Whether a board is being played: NotSet before the first board of the run starts, Unsolved from the
// moment a board is built and ready, Solved once the flow reaches every piece and the bottom main pipe.
enum class GameState : std::int32_t {
  NotSet = 0,
  Unsolved = 1,
  Solved = 2,
};

// The slide between two levels: TransitionOut while a solved board slides away, TransitionIn from then
// until the next board has slid into place, NotSet otherwise.
enum class TransitionState : std::int32_t {
  NotSet = 0,
  TransitionIn = 1,
  TransitionOut = 2,
};

}  // namespace tessarine
