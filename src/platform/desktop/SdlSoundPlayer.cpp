#include "platform/desktop/SdlSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/base/Log.h"

namespace tessarine {

namespace {
// 512 frames a buffer at 44.1 kHz: a sound starts within 12 ms of being asked for.
constexpr int kBufferFrames = 512;
}  // namespace

SdlSoundPlayer::SdlSoundPlayer(std::string soundsFolder, Log& log) : folder_(std::move(soundsFolder)), log_(log) {}

SdlSoundPlayer::~SdlSoundPlayer() {
  for (Mix_Chunk* chunk : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  if (open_) {
    if (!resting_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSoundPlayer::setUp(int channels) {
  if (triedToOpen_) return;
  triedToOpen_ = true;
  const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!initialised || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    log_.info(std::string("No audio device, the game runs silently: ") + SDL_GetError());
    if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  channels_ = channels;
  Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
  Mix_AllocateChannels(channels);
}

int SdlSoundPlayer::load(const std::string& fileName) {
  Mix_Chunk* chunk = nullptr;
  // Sounds are decoded to the open device's format: one asked for during a rest is loaded awake.
  if (open_ && wake()) {
    chunk = Mix_LoadWAV((folder_ + "/" + fileName).c_str());
    if (!chunk) log_.warning("Missing sound '" + fileName + "': " + Mix_GetError());
  }
  heardSinceLastLook_ = true;
  chunks_.push_back(chunk);
  return static_cast<int>(chunks_.size());
}

void SdlSoundPlayer::play(int soundId) {
  if (!open_ || soundId < 1 || soundId > static_cast<int>(chunks_.size())) return;
  Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(soundId - 1)];
  if (!chunk || !wake()) return;
  Mix_PlayChannel(-1, chunk, 0);
  heardSinceLastLook_ = true;
}

void SdlSoundPlayer::restWhenQuiet(double now) {
  if (!open_ || resting_) return;
  if (heardSinceLastLook_ || Mix_Playing(-1) > 0) {
    heardSinceLastLook_ = false;
    quietSince_ = now;
    return;
  }
  if (now - quietSince_ >= kQuietBeforeRest) rest();
}

void SdlSoundPlayer::rest() {
  Mix_CloseAudio();
  resting_ = true;
}

// The device again, in the very format the sounds were decoded to (SDL converts if the device now
// wants another). False when it cannot be opened (taken away since): that sound is not heard, and the
// next one tries again.
bool SdlSoundPlayer::wake() {
  if (!resting_) return true;
  if (Mix_OpenAudioDevice(frequency_, format_, outputChannels_, kBufferFrames, nullptr, 0) != 0) {
    if (!reopenFailed_) log_.warning(std::string("The audio device did not open again, sounds are not heard: ") + SDL_GetError());
    reopenFailed_ = true;
    return false;
  }
  if (reopenFailed_) log_.info("The audio device opened again");
  reopenFailed_ = false;
  resting_ = false;
  Mix_AllocateChannels(channels_);
  return true;
}

}  // namespace tessarine
