#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Difficulty.h"

namespace tessarine {

// What the game's command line asks for, once the folder options have been taken out of it.
struct GameCommandLine {
  enum class Action { Play, Help, Version };
  Action action = Action::Play;
  std::optional<GameDifficulty> difficulty;
  std::optional<std::string> inputScript;
  int benchFrames = 0;  // 0: play normally
  int width = 540;
  int height = 960;
  bool showBannerPlaceholder = false;
};

// The limits of the numbers the game accepts.
inline constexpr int kMaxBenchFrames = 10'000'000;
inline constexpr int kMinWindowSide = 100;
inline constexpr int kMaxWindowSide = 16'384;

struct CommandLineResult {
  std::optional<GameCommandLine> options;  // absent when the command line is wrong
  std::string error;                       // then one line saying what is wrong
};

// Reads the words after the program's name, strictly: every option is known, every number is a whole
// number in range with nothing before or after it, and an option that needs a value never takes the next
// option as its value.
CommandLineResult parseGameCommandLine(const std::vector<std::string>& words);

// A whole decimal number from `min` to `max`, nothing else; absent otherwise.
std::optional<int> parseWholeNumber(std::string_view text, int min, int max);

const char* gameUsage();

}  // namespace tessarine
