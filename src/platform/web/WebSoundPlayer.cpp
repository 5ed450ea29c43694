/*
 * Passes sound set-up, loading and playing on to the page, dropping a negative sound id before it
 * gets there.
 */
#include "platform/web/WebSoundPlayer.h"

#include "platform/web/WebBridge.h"

namespace tessarine {

void WebSoundPlayer::setUp(int channels) { tsr_sound_setup(channels); }

int WebSoundPlayer::load(const std::string& fileName) { return tsr_sound_load(fileName.c_str()); }

void WebSoundPlayer::play(int soundId) {
  if (soundId >= 0) tsr_sound_play(soundId);
}

}  // namespace tessarine
