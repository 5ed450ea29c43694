#pragma once

#include <string>

#include "platform/facilities/SoundPlayer.h"

namespace tessarine {

// The three short effects through Web Audio with a fixed number of voices; the page starts its audio
// on the first touch, as browsers require, and stays silent with one log line where it has none.
class WebSoundPlayer : public SoundPlayer {
 public:
  void setUp(int channels) override;
  int load(const std::string& fileName) override;
  void play(int soundId) override;
};

}  // namespace tessarine
