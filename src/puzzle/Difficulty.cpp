/*
 * Reads a difficulty by comparing the text with the names of the playable values.
 */
#include "puzzle/Difficulty.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessarine {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads b for the whole length of a.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<GameDifficulty> parsePlayableDifficulty(std::string_view name) {
  // A new difficulty is recognised only once it is listed here.
  constexpr std::array<GameDifficulty, 3> kPlayable = {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard};
  for (GameDifficulty difficulty : kPlayable) {
    if (equalsIgnoringCase(name, difficultyName(difficulty))) return difficulty;
  }
  return std::nullopt;
}

}  // namespace tessarine
