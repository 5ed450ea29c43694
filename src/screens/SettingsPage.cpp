#include "screens/SettingsPage.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiText.h"
#include "services/AudioManager.h"
#include "state/PlayerSettings.h"

namespace tessarine {

namespace {

void setText(UiText* label, const char* text) {
  if (label) label->text = text;
}

void setActive(SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

ColourLook lookAfter(ColourLook look) {
  switch (look) {
    case ColourLook::Standard: return ColourLook::ColourBlindSafe;
    case ColourLook::ColourBlindSafe: return ColourLook::HighContrast;
    case ColourLook::HighContrast: break;
  }
  return ColourLook::Standard;
}

// A switch of the settings service turned over from what it is now. Without the service (a menu built
// on its own in a test) the rows change nothing.
void turnOver(void (PlayerSettings::*set)(bool), bool Settings::*setting) {
  if (PlayerSettings* settings = PlayerSettings::Instance) (settings->*set)(!(PlayerSettings::current().*setting));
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
  setText(coloursValue, valueText(settings.colours));
  setText(leftHandedValue, valueText(settings.leftHanded));
  setText(swapTurnsValue, valueText(settings.swapTurns));
  setText(vibrationValue, valueText(settings.vibration));
}

void SettingsPage::ToggleAnimateTurns() {
  turnOver(&PlayerSettings::setAnimateTurns, &Settings::animateTurns);
  showValues();
}

void SettingsPage::ToggleReduceMotion() {
  turnOver(&PlayerSettings::setReduceMotion, &Settings::reduceMotion);
  showValues();
}

void SettingsPage::NextColours() {
  if (PlayerSettings* settings = PlayerSettings::Instance) settings->setColours(lookAfter(PlayerSettings::current().colours));
  showValues();
}

void SettingsPage::ToggleLeftHanded() {
  turnOver(&PlayerSettings::setLeftHanded, &Settings::leftHanded);
  showValues();
}

void SettingsPage::ToggleSwapTurns() {
  turnOver(&PlayerSettings::setSwapTurns, &Settings::swapTurns);
  showValues();
}

// Switched on, the motor answers at once with a turn's pulse, so that the player feels what it does.
void SettingsPage::ToggleVibration() {
  turnOver(&PlayerSettings::setVibration, &Settings::vibration);
  PlayerSettings::pulseForTurn();
  showValues();
}

void SettingsPage::ButtonClickAudio() { AudioManager::Instance->OnButtonClick(); }

}  // namespace tessarine
