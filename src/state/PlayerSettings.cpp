/*
 * Works out the settings in force from the player's choices in the file and the device's defaults.
 * onCreate claims Instance and fills device_, file_ and settings_; each setter then hands a small
 * edit to change, which recomputes settings_ and stores the choices. The static functions go
 * through Instance and do without it when there is none.
 */
#include "state/PlayerSettings.h"

#include <functional>

#include "platform/facilities/MotionAndVibration.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "state/SettingsFile.h"

namespace tessarine {

PlayerSettings::PlayerSettings() { skipFrameSteps(); }
PlayerSettings::~PlayerSettings() = default;

const Settings& PlayerSettings::current() {
  static const Settings defaults;
  // The reference is to settings_ itself, so it shows later changes but must not be kept beyond
  // the life of Instance.
  return Instance ? Instance->settings_ : defaults;
}

void PlayerSettings::onCreate() {
  // A second copy gives way before it opens the file, and its onDestroy leaves Instance alone.
  if (Instance && Instance != this) {
    object().destroy();
    return;
  }
  Instance = this;
  object().keepAcrossSceneChanges();
  const MotionAndVibration& motion = runtime().motion();
  device_ = {motion.systemReducesMotion(), motion.canVibrate()};
  file_ = std::make_unique<SettingsFile>(runtime().folders().persistentData, runtime().log());
  settings_ = file_->choices().applied(device_);
}

void PlayerSettings::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Each change is the player's choice from then on, even where it equals the default: a setting the
// player has set no longer follows the device.
void PlayerSettings::change(const std::function<void(SettingsChoices&)>& edit) {
  // The edit starts from the choices, not from settings_, so that settings the player never
  // touched are not recorded as chosen.
  SettingsChoices choices = file_ ? file_->choices() : SettingsChoices{};
  edit(choices);
  settings_ = choices.applied(device_);
  if (file_) file_->store(choices);
}

void PlayerSettings::setAnimateTurns(bool on) {
  change([on](SettingsChoices& c) { c.animateTurns = on; });
}
void PlayerSettings::setReduceMotion(bool on) {
  change([on](SettingsChoices& c) { c.reduceMotion = on; });
}
void PlayerSettings::setColours(ColourLook look) {
  change([look](SettingsChoices& c) { c.colours = look; });
}
void PlayerSettings::setLeftHanded(bool on) {
  change([on](SettingsChoices& c) { c.leftHanded = on; });
}
void PlayerSettings::setSwapTurns(bool on) {
  change([on](SettingsChoices& c) { c.swapTurns = on; });
}
void PlayerSettings::setVibration(bool on) {
  change([on](SettingsChoices& c) { c.vibration = on; });
}

void PlayerSettings::pulseForTurn() {
  if (Instance) Instance->pulse(kTurnPulseMilliseconds);
}

void PlayerSettings::pulseForSolve() {
  if (Instance) Instance->pulse(kSolvePulseMilliseconds);
}

void PlayerSettings::pulse(int milliseconds) {
  // Tested at each pulse, so turning vibration off takes effect from the next one.
  if (settings_.vibration) runtime().motion().vibrate(milliseconds);
}

}  // namespace tessarine
