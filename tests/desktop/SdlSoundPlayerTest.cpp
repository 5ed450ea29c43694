// The desktop's sound player on SDL's own stand-in devices: the disk driver, which writes what it is
// given to a file at the pace of a real device, and a driver that does not exist. The player closes
// the device once nothing has played for a while (so that SDL's audio thread stops waking) and opens it
// again for the next sound, which must then be heard whole, from its first sample.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/desktop/SdlSoundPlayer.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

const std::string kSounds = std::string(TESSARINE_SOURCE_DIR) + "/assets/sounds";
constexpr double kRest = SdlSoundPlayer::kQuietBeforeRest;

class SdlSoundPlayerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    player_.reset();
    SDL_Quit();
  }

  // A player on the disk driver, writing to `output`, set up as the game sets it up.
  void startOnDisk() {
    useOutput(output_);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    start();
  }
  void start() {
    player_ = std::make_unique<SdlSoundPlayer>(kSounds, log_);
    player_->setUp(8);
  }
  static void useOutput(const std::string& path) { setenv("SDL_DISKAUDIOFILE", path.c_str(), 1); }

  // Looks at the quiet as the game's loop does, from `from` on, until the device rests.
  void restFrom(double from) {
    player_->restWhenQuiet(from);
    player_->restWhenQuiet(from + kRest);
  }

  // Whether SDL_mixer has a device open (and SDL an audio thread running).
  static bool deviceOpen() {
    int frequency = 0;
    return Mix_QuerySpec(&frequency, nullptr, nullptr) != 0;
  }

  // Waits, on the device's own clock, for the sounds to end (a second at most for the click).
  static void waitUntilSilent() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  // The samples the mixer makes of a sound file, decoded as the player decodes it.
  static std::vector<std::int16_t> decoded(const std::string& fileName) {
    Mix_Chunk* chunk = Mix_LoadWAV((kSounds + "/" + fileName).c_str());
    if (!chunk) return {};
    std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return samples;
  }

  std::vector<std::int16_t> written() const {
    std::ifstream file(output_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
  }

  // Where `sound` starts in `heard` (its first sample that is not silence); -1 when it is not there whole.
  static long wholeAt(const std::vector<std::int16_t>& heard, const std::vector<std::int16_t>& sound) {
    std::size_t soundFrom = 0;
    while (soundFrom < sound.size() && sound[soundFrom] == 0) ++soundFrom;
    std::size_t heardFrom = 0;
    while (heardFrom < heard.size() && heard[heardFrom] == 0) ++heardFrom;
    if (soundFrom == sound.size() || heard.size() - heardFrom < sound.size() - soundFrom) return -1;
    if (!std::equal(sound.begin() + static_cast<long>(soundFrom), sound.end(), heard.begin() + static_cast<long>(heardFrom))) return -1;
    return static_cast<long>(heardFrom);
  }

  testsupport::TempDir dir_;
  std::string output_ = dir_.file("heard.raw");
  Log log_;
  std::unique_ptr<SdlSoundPlayer> player_;
};

TEST_F(SdlSoundPlayerTest, ClosesTheDeviceAfterAQuietSpellAndTheNextSoundIsHeardWhole) {
  startOnDisk();
  ASSERT_TRUE(player_->audible()) << SDL_GetError();
  player_->load("button-click.wav");
  const int click = player_->load("click.wav");
  const std::vector<std::int16_t> sound = decoded("click.wav");
  ASSERT_FALSE(sound.empty());

  player_->restWhenQuiet(10.0);
  player_->restWhenQuiet(10.0 + kRest * 0.5);
  EXPECT_FALSE(player_->resting()) << "the quiet has not lasted yet";
  player_->restWhenQuiet(10.0 + kRest);
  ASSERT_TRUE(player_->resting());
  EXPECT_FALSE(deviceOpen());

  // Opened again, the disk driver starts its file afresh: it holds what the new device was given.
  player_->play(click);
  EXPECT_FALSE(player_->resting());
  EXPECT_TRUE(deviceOpen());
  waitUntilSilent();
  restFrom(20.0);
  ASSERT_TRUE(player_->resting());
  EXPECT_GE(wholeAt(written(), sound), 0) << "the click after the quiet is not heard whole";
}

TEST_F(SdlSoundPlayerTest, KeepsTheDeviceWhileASoundPlaysAndForTheQuietAfterIt) {
  startOnDisk();
  const int win = player_->load("win.wav");  // over a second long
  restFrom(0.0);
  ASSERT_TRUE(player_->resting());

  player_->play(win);
  player_->restWhenQuiet(5.0);
  player_->restWhenQuiet(5.0 + kRest * 3);
  EXPECT_FALSE(player_->resting()) << "a sound still playing is cut off";

  // The quiet counts from the last look that found the sound playing.
  waitUntilSilent();
  player_->restWhenQuiet(5.0 + kRest * 3.5);
  EXPECT_FALSE(player_->resting()) << "the quiet after a sound has not lasted yet";
  player_->restWhenQuiet(5.0 + kRest * 4);
  EXPECT_TRUE(player_->resting());
}

TEST_F(SdlSoundPlayerTest, ADeviceThatWillNotOpenAgainCostsTheSoundAndOneLogLineUntilItDoes) {
  startOnDisk();
  const int click = player_->load("click.wav");
  const std::vector<std::int16_t> sound = decoded("click.wav");
  restFrom(0.0);
  ASSERT_TRUE(player_->resting());

  useOutput(dir_.file("no-such-folder/heard.raw"));
  player_->play(click);
  player_->play(click);
  EXPECT_TRUE(player_->resting());
  EXPECT_EQ(log_.count("The audio device did not open again"), 1U);

  useOutput(output_);
  player_->play(click);
  EXPECT_FALSE(player_->resting());
  EXPECT_TRUE(log_.contains("The audio device opened again"));
  waitUntilSilent();
  restFrom(10.0);
  EXPECT_GE(wholeAt(written(), sound), 0);
}

TEST_F(SdlSoundPlayerTest, ASoundLoadedWhileTheDeviceRestsIsDecodedAndPlays) {
  startOnDisk();
  restFrom(0.0);
  ASSERT_TRUE(player_->resting());
  const int click = player_->load("click.wav");
  const std::vector<std::int16_t> sound = decoded("click.wav");
  player_->play(click);
  waitUntilSilent();
  restFrom(10.0);
  EXPECT_GE(wholeAt(written(), sound), 0);
}

TEST_F(SdlSoundPlayerTest, WithoutAnAudioDeviceTheGameRunsSilently) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  start();
  EXPECT_FALSE(player_->audible());
  EXPECT_TRUE(log_.contains("No audio device, the game runs silently"));
  const int click = player_->load("click.wav");
  EXPECT_EQ(click, 1);
  player_->play(click);
  player_->play(0);
  player_->play(7);
  restFrom(0.0);
  EXPECT_FALSE(player_->resting());
}

TEST_F(SdlSoundPlayerTest, AMissingSoundIsLoggedAndPlaysNothing) {
  startOnDisk();
  const int missing = player_->load("no-such-sound.wav");
  const int click = player_->load("click.wav");
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(click, 2);
  EXPECT_TRUE(log_.contains("Missing sound 'no-such-sound.wav'"));
  restFrom(0.0);
  player_->play(missing);
  EXPECT_TRUE(player_->resting()) << "nothing to play wakes no device";
}

}  // namespace
}  // namespace tessarine
