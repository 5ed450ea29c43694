// tessarine-sound-synth FOLDER: writes the game's three sound effects into FOLDER.
//
// The files in assets/sounds/ come from this program; run it again after changing a recipe:
//   tessarine-sound-synth assets/sounds
#include <cstdio>
#include <string>

#include "platform/storage/FileSystem.h"
#include "sounds/SoundRecipes.h"
#include "sounds/WavWriter.h"

int main(int argc, char** argv) {
  using namespace tessarine;
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessarine-sound-synth FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!files::createDirectories(folder)) {
    std::fprintf(stderr, "tessarine-sound-synth: cannot create folder '%s'\n", folder.c_str());
    return 1;
  }
  int failures = 0;
  for (const sounds::GameSound& sound : sounds::gameSounds()) {
    const std::string path = files::join(folder, sound.fileName);
    const auto samples = sound.render();
    std::string error;
    if (!sounds::writeWav(path, samples, &error)) {
      std::fprintf(stderr, "tessarine-sound-synth: cannot write '%s': %s\n", path.c_str(), error.c_str());
      ++failures;
      continue;
    }
    std::printf("%s: %zu samples, %.3f s\n", path.c_str(), samples.size(), static_cast<double>(samples.size()) / sounds::kSampleRate);
  }
  return failures == 0 ? 0 : 1;
}
