// How soon a sound asked for is mixed and handed to the audio device: on a running mixer, and as the
// first sound after a quiet spell, when the player has closed the device and opens it again. The time
// runs from play() to the mixer's first buffer that holds the sound. SDL's dummy audio driver stands in
// for a device unless SDL_AUDIODRIVER names another (pulseaudio, alsa).
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/base/Log.h"
#include "platform/desktop/SdlSoundPlayer.h"

namespace tessarine {
namespace {

using Clock = std::chrono::steady_clock;

// Set by the mixer's thread at the first buffer, after it was cleared, that is not silence.
std::atomic<Clock::rep> heardAt{0};

void noteSound(void*, Uint8* stream, int length) {
  if (heardAt.load() != 0) return;
  if (std::any_of(stream, stream + length, [](Uint8 byte) { return byte != 0; })) heardAt.store(Clock::now().time_since_epoch().count());
}

void waitUntilSilent() {
  while (Mix_Playing(-1) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void measureStarts(benchmark::State& state, bool afterRest) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Log log;
  {
    SdlSoundPlayer player(std::string(TESSARINE_SOURCE_DIR) + "/assets/sounds", log);
    player.setUp(8);
    const int click = player.load("click.wav");
    if (!player.audible()) {
      state.SkipWithError("no audio device");
      return;
    }
    Mix_SetPostMix(noteSound, nullptr);
    double clock = 0.0;
    int round = 0;
    for (auto _ : state) {
      if (afterRest) {
        player.restWhenQuiet(clock);
        player.restWhenQuiet(clock + SdlSoundPlayer::kQuietBeforeRest);
        clock += 10.0;
      }
      // A request falls anywhere within the running mixer's buffer.
      std::this_thread::sleep_for(std::chrono::microseconds(1000 + 1700 * (round++ % 7)));
      heardAt.store(0);
      const Clock::time_point asked = Clock::now();
      player.play(click);
      while (heardAt.load() == 0) std::this_thread::yield();
      state.SetIterationTime(std::chrono::duration<double>(Clock::time_point(Clock::duration(heardAt.load())) - asked).count());
      waitUntilSilent();
    }
    Mix_SetPostMix(nullptr, nullptr);
  }
  SDL_Quit();
}

void BM_SoundOnARunningMixer(benchmark::State& state) { measureStarts(state, false); }
BENCHMARK(BM_SoundOnARunningMixer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_FirstSoundAfterAQuietSpell(benchmark::State& state) { measureStarts(state, true); }
BENCHMARK(BM_FirstSoundAfterAQuietSpell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
}  // namespace tessarine
