/*
 * Ties the game's sound effects to the platform player. The stored mute switch is read on creation
 * and the sounds are loaded on start; after that each play request passes the one mute check in
 * PlaySound.
 */
#include "services/AudioManager.h"

#include "platform/facilities/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "services/SingleInstance.h"
#include "state/PreferenceKeys.h"

namespace tessarine {

namespace {
// The player is set up with eight channels, once, before the first sound is loaded.
constexpr int kChannels = 8;
}  // namespace

void AudioManager::onCreate() {
  // A surplus copy leaves here, before it reads the preference.
  if (!becomeTheInstance(Instance, *this)) return;
  muted = runtime().preferences().getInt(PreferenceKeys::Mute) != 0;
}

void AudioManager::onDestroy() { leaveTheInstance(Instance, *this); }

void AudioManager::LoadSounds() {
  SoundPlayer& player = runtime().sound();
  player.setUp(kChannels);
  buttonClickID = player.load("button-click.wav");
  clickID = player.load("click.wav");
  winID = player.load("win.wav");
}

void AudioManager::PlaySound(std::int32_t id) {
  if (!muted) runtime().sound().play(id);
}

void AudioManager::ToggleMute() {
  muted = !muted;
  // Written at once as 1 or 0; onCreate takes a nonzero value as muted.
  runtime().preferences().setInt(PreferenceKeys::Mute, muted ? 1 : 0);
}

}  // namespace tessarine
