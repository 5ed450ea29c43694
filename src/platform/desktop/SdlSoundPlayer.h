#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/facilities/SoundPlayer.h"

typedef struct Mix_Chunk Mix_Chunk;

namespace tessarine {

class Log;

// Short effects through SDL2_mixer, decoded once when loaded and played on a free channel. Without an
// audio device the game runs silently after one log line.
//
// SDL's audio thread mixes a buffer every 12 ms while the device is open, silence or not, and pausing
// the device does not stop it (a paused device is fed silence at the same pace). Once nothing has
// played for a second the player closes the device, which ends the thread, and opens it again, in the
// format the sounds were decoded to, when the next sound is asked for, which the new thread then mixes
// from its first sample into its first buffer (at worst the one after, should the thread hand the
// device a buffer before the mixer is started). A running mixer starts a sound with its next buffer,
// up to 12 ms later, so the first sound after a rest comes no later than any other, and whole.
class SdlSoundPlayer : public SoundPlayer {
 public:
  // How long the mixer stays awake after the last sound ends: the device plays out what it holds.
  static constexpr double kQuietBeforeRest = 1.0;

  SdlSoundPlayer(std::string soundsFolder, Log& log);
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  void setUp(int channels) override;
  int load(const std::string& fileName) override;
  void play(int soundId) override;

  // Called now and then by the game's loop with its clock, in seconds: rests the mixer once nothing
  // has played for kQuietBeforeRest.
  void restWhenQuiet(double now);
  // Whether the device is closed for the quiet, to be opened again by the next sound.
  bool resting() const { return resting_; }
  // Whether the game has sound at all (an audio device opened at set-up).
  bool audible() const { return open_; }

 private:
  void rest();
  bool wake();

  std::string folder_;
  Log& log_;
  bool open_ = false;
  bool triedToOpen_ = false;
  bool resting_ = false;
  bool reopenFailed_ = false;  // logged once until the device opens again
  int channels_ = 0;
  int frequency_ = 0;  // the format the device was opened with, and the sounds decoded to
  std::uint16_t format_ = 0;
  int outputChannels_ = 0;
  bool heardSinceLastLook_ = true;  // the device was opened: the quiet counts from the first look
  double quietSince_ = 0.0;
  std::vector<Mix_Chunk*> chunks_;  // id n is chunks_[n - 1]; null for a sound that did not load
};

}  // namespace tessarine
