#pragma once

#include <string>

namespace tessarine {

// A low-latency player of short sound effects: set up once, load a file to an id, play by id.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void setUp(int channels) = 0;
  // Loads a sound from the packaged assets by file name; the id stays valid for the rest of the run.
  virtual int load(const std::string& fileName) = 0;
  virtual void play(int soundId) = 0;
};

}  // namespace tessarine
