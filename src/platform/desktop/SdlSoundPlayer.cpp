#include "platform/desktop/SdlSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/base/Log.h"

namespace tessarine {

SdlSoundPlayer::SdlSoundPlayer(std::string soundsFolder, Log& log) : folder_(std::move(soundsFolder)), log_(log) {}

SdlSoundPlayer::~SdlSoundPlayer() {
  for (Mix_Chunk* chunk : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  if (open_) Mix_CloseAudio();
}

void SdlSoundPlayer::setUp(int channels) {
  if (triedToOpen_) return;
  triedToOpen_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    log_.info(std::string("No audio device, the game runs silently: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(channels);
}

int SdlSoundPlayer::load(const std::string& fileName) {
  Mix_Chunk* chunk = nullptr;
  if (open_) {
    chunk = Mix_LoadWAV((folder_ + "/" + fileName).c_str());
    if (!chunk) log_.warning("Missing sound '" + fileName + "': " + Mix_GetError());
  }
  chunks_.push_back(chunk);
  return static_cast<int>(chunks_.size());
}

void SdlSoundPlayer::play(int soundId) {
  if (!open_ || soundId < 1 || soundId > static_cast<int>(chunks_.size())) return;
  if (Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(soundId - 1)]) Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace tessarine
