#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarine {

// The difficulty of a game. NotSet means that no game has been chosen (and also marks a tutorial
// opened from the menu for re-reading). Where a difficulty is sent or shown, it is the value's name.
enum class GameDifficulty : std::int32_t {
  NotSet = 0,
  Easy = 1,
  Medium = 2,
  Hard = 3,
};

// The maze width of a difficulty: 3, 5 and 7, so boards of 3 x 5, 5 x 7 and 7 x 9 pieces; 0 while no
// difficulty is chosen.
constexpr std::int32_t mazeSizeFor(GameDifficulty difficulty) {
  switch (difficulty) {
    case GameDifficulty::Easy: return 3;
    case GameDifficulty::Medium: return 5;
    case GameDifficulty::Hard: return 7;
    case GameDifficulty::NotSet: return 0;
  }
  return 0;
}

constexpr std::string_view difficultyName(GameDifficulty difficulty) {
  switch (difficulty) {
    case GameDifficulty::Easy: return "Easy";
    case GameDifficulty::Medium: return "Medium";
    case GameDifficulty::Hard: return "Hard";
    case GameDifficulty::NotSet: return "NotSet";
  }
  return "NotSet";
}

// "easy", "Medium", "HARD"... in any letter case; absent for anything else, NotSet included.
std::optional<GameDifficulty> parsePlayableDifficulty(std::string_view name);

}  // namespace tessarine
