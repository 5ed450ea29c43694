#pragma once

#include <array>

namespace tessarine::SaveFileNames {

// The save file of each difficulty, in the persistent data folder.
inline constexpr const char* Easy = "easy.dat";
inline constexpr const char* Medium = "medium.dat";
inline constexpr const char* Hard = "hard.dat";

// The three files in the order in which they are always loaded, saved and migrated.
inline constexpr std::array<const char*, 3> All = {Easy, Medium, Hard};

}  // namespace tessarine::SaveFileNames
