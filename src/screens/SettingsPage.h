#pragma once

#include "platform/runtime/Component.h"
#include "state/Settings.h"

namespace tessarine {

class SceneObject;
class UiText;

// The Settings page over the main menu: one row per setting, each a button that changes its setting
// and shows the new value at once, and Back. It lives on the page's own card, which is inactive while
// the page is closed; while it is open the menu panel (with the button that opened it) is hidden, and
// the back key closes it (the menu leaves the key to it). The vibration row is there only where the
// device can vibrate. Every change is written to the settings file at once.
class SettingsPage : public Component {
 public:
  // Hidden while the page is open.
  SceneObject* MenuPanel = nullptr;
  // The value labels of the rows, and the vibration row itself.
  UiText* animateTurnsValue = nullptr;
  UiText* reduceMotionValue = nullptr;
  UiText* coloursValue = nullptr;
  UiText* leftHandedValue = nullptr;
  UiText* swapTurnsValue = nullptr;
  UiText* vibrationValue = nullptr;
  SceneObject* vibrationRow = nullptr;

  void Open();
  void Close();
  void ToggleAnimateTurns();
  void ToggleReduceMotion();
  // Standard, colour-blind safe, high contrast, and round again.
  void NextColours();
  void ToggleLeftHanded();
  void ToggleSwapTurns();
  void ToggleVibration();
  void ButtonClickAudio();

  // What a row shows for a switch and for a look.
  static const char* valueText(bool on) { return on ? "On" : "Off"; }
  static const char* valueText(ColourLook look);

 protected:
  void onEnable() override;
  void onFrame() override;
  // Its steps only follow input (the back key): nothing on it changes of itself.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }

 private:
  void showValues();
};

}  // namespace tessarine
