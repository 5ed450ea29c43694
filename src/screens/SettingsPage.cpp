/*
 * Runs the settings rows: a handler reads the present value from the settings service, passes the
 * opposite or next one to its setter, then has every label rewritten. The labels keep no state of
 * their own, since their text is read back from PlayerSettings after the change. Opening makes the
 * page's object active, and onEnable fills the rows from the settings as they are then.
 */
#include "screens/SettingsPage.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiText.h"
#include "services/AudioManager.h"
#include "state/PlayerSettings.h"

namespace tessarine {

namespace {

// A label the scene leaves unset is skipped, so a page with fewer rows still works.
void setText(UiText* label, const char* text) {
  if (label) label->text = text;
}

void setActive(SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

// High contrast leaves the switch and reaches the last return, which closes the round at Standard;
// a value outside the three looks ends there too.
ColourLook lookAfter(ColourLook look) {
  switch (look) {
    case ColourLook::Standard: return ColourLook::ColourBlindSafe;
    case ColourLook::ColourBlindSafe: return ColourLook::HighContrast;
    case ColourLook::HighContrast: break;
  }
  return ColourLook::Standard;
}

}  // namespace

const char* SettingsPage::valueText(ColourLook look) {
  switch (look) {
    case ColourLook::Standard: return "Standard";
    case ColourLook::ColourBlindSafe: return "Colour-blind";
    case ColourLook::HighContrast: return "High contrast";
  }
  return "Standard";
}

void SettingsPage::Open() {
  setActive(MenuPanel, false);
  object().setActive(true);
}

void SettingsPage::Close() {
  object().setActive(false);
  setActive(MenuPanel, true);
}

void SettingsPage::onEnable() {
  // Instance is tested before canVibrate is called, so without the service the row is hidden.
  setActive(vibrationRow, PlayerSettings::Instance && PlayerSettings::Instance->canVibrate());
  showValues();
}

void SettingsPage::onFrame() {
  if (runtime().input().backKeyPressed()) Close();
}

void SettingsPage::showValues() {
  const Settings& settings = PlayerSettings::current();
  setText(animateTurnsValue, valueText(settings.animateTurns));
  setText(reduceMotionValue, valueText(settings.reduceMotion));
  // The setting's type picks the overload: a look gets its name here, while the switches get "On"
  // or "Off".
  setText(coloursValue, valueText(settings.colours));
  setText(leftHandedValue, valueText(settings.leftHanded));
  setText(swapTurnsValue, valueText(settings.swapTurns));
  setText(vibrationValue, valueText(settings.vibration));
}

// Without the settings service (a menu built on its own in a test) the rows change nothing.
void SettingsPage::ToggleAnimateTurns() {
  if (PlayerSettings* settings = PlayerSettings::Instance) settings->setAnimateTurns(!settings->settings().animateTurns);
  showValues();
}

void SettingsPage::ToggleReduceMotion() {
  if (PlayerSettings* settings = PlayerSettings::Instance) settings->setReduceMotion(!settings->settings().reduceMotion);
  showValues();
}

void SettingsPage::NextColours() {
  if (PlayerSettings* settings = PlayerSettings::Instance) settings->setColours(lookAfter(settings->settings().colours));
  showValues();
}

void SettingsPage::ToggleLeftHanded() {
  if (PlayerSettings* settings = PlayerSettings::Instance) settings->setLeftHanded(!settings->settings().leftHanded);
  showValues();
}

void SettingsPage::ToggleSwapTurns() {
  if (PlayerSettings* settings = PlayerSettings::Instance) settings->setSwapTurns(!settings->settings().swapTurns);
  showValues();
}

// Switched on, the motor answers at once with a turn's pulse, so that the player feels what it does.
void SettingsPage::ToggleVibration() {
  if (PlayerSettings* settings = PlayerSettings::Instance) settings->setVibration(!settings->settings().vibration);
  // Comes after the setter, so that the new value is already in place; the call is made on
  // switching off too.
  PlayerSettings::pulseForTurn();
  showValues();
}

void SettingsPage::ButtonClickAudio() { AudioManager::Instance->OnButtonClick(); }

}  // namespace tessarine
