#pragma once

#include <string>
#include <vector>

#include "platform/facilities/SoundPlayer.h"

typedef struct Mix_Chunk Mix_Chunk;

namespace tessarine {

class Log;

// Short effects through SDL2_mixer, decoded once when loaded and played on a free channel. Without an
// audio device the game runs silently after one log line.
class SdlSoundPlayer : public SoundPlayer {
 public:
  SdlSoundPlayer(std::string soundsFolder, Log& log);
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  void setUp(int channels) override;
  int load(const std::string& fileName) override;
  void play(int soundId) override;

 private:
  std::string folder_;
  Log& log_;
  bool open_ = false;
  bool triedToOpen_ = false;
  std::vector<Mix_Chunk*> chunks_;  // id n is chunks_[n - 1]; null for a sound that did not load
};

}  // namespace tessarine
