#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/Component.h"
#include "state/Settings.h"

namespace tessarine {

class SettingsFile;

// The one long-lived holder of the player's settings: it reads the settings file when it is created,
// takes the device's defaults from the platform, writes the file on every change, and lets the game's
// turns and solves vibrate where the player wants it. It survives every scene change; everything else
// reaches it through Instance, or through current(), which is the defaults where it does not exist (a
// board or a display built on its own in a test).
class PlayerSettings : public Component {
 public:
  static inline PlayerSettings* Instance = nullptr;

  // How long a pulse of the motor lasts: barely felt for a turn, clearly for a solved level.
  static constexpr int kTurnPulseMilliseconds = 12;
  static constexpr int kSolvePulseMilliseconds = 160;

  PlayerSettings();
  ~PlayerSettings() override;

  static const Settings& current();

  const Settings& settings() const { return settings_; }
  // Whether the device has a motor at all: without one the vibration setting is not offered.
  bool canVibrate() const { return device_.canVibrate; }

  void setAnimateTurns(bool on);
  void setReduceMotion(bool on);
  void setColours(ColourLook look);
  void setLeftHanded(bool on);
  void setSwapTurns(bool on);
  void setVibration(bool on);

  // A pulse for a turn the player made, and for a solved level, where vibration is on.
  static void pulseForTurn();
  static void pulseForSolve();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void change(const std::function<void(SettingsChoices&)>& edit);
  void pulse(int milliseconds);

  std::unique_ptr<SettingsFile> file_;
  DeviceDefaults device_;
  Settings settings_;
};

}  // namespace tessarine
