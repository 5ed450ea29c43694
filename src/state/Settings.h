#pragma once

#include <optional>
#include <string_view>

namespace tessarine {

// How the board and its water look: the standard blue water on light pipes; a look for players who
// tell colours apart poorly, in which wet pieces are much darker than dry ones and carry a marker; and
// a look of strong contrast.
enum class ColourLook { Standard, ColourBlindSafe, HighContrast };

// The player's settings as the game applies them. Every default leaves the game as it always was,
// apart from the two that follow the device: less motion where its system asks for it, vibration where
// it has a motor.
struct Settings {
  // A turned piece eases into its new orientation instead of swapping its picture in one step.
  bool animateTurns = false;
  // The turning backgrounds and the starburst hold still, slides between levels are short, and turns
  // never ease.
  bool reduceMotion = false;
  ColourLook colours = ColourLook::Standard;
  // The game screen's buttons change sides.
  bool leftHanded = false;
  // A tap turns counter-clockwise and the other turn (a right click, a long press) clockwise.
  bool swapTurns = false;
  // A short pulse on each turn and a longer one when a level is solved, where the device can vibrate.
  bool vibration = false;

  bool easesTurns() const { return animateTurns && !reduceMotion; }
  bool operator==(const Settings&) const = default;
};

// What the device says, from which two settings take their defaults.
struct DeviceDefaults {
  bool reducesMotion = false;
  bool canVibrate = false;
};

// The settings the player has chosen; the others follow their defaults, so that a setting the player
// never touched keeps following the device.
struct SettingsChoices {
  std::optional<bool> animateTurns;
  std::optional<bool> reduceMotion;
  std::optional<ColourLook> colours;
  std::optional<bool> leftHanded;
  std::optional<bool> swapTurns;
  std::optional<bool> vibration;

  Settings applied(const DeviceDefaults& device) const {
    Settings settings;
    settings.animateTurns = animateTurns.value_or(false);
    settings.reduceMotion = reduceMotion.value_or(device.reducesMotion);
    settings.colours = colours.value_or(ColourLook::Standard);
    settings.leftHanded = leftHanded.value_or(false);
    settings.swapTurns = swapTurns.value_or(false);
    // Without a motor there is nothing to switch on, whatever the file says.
    settings.vibration = device.canVibrate && vibration.value_or(true);
    return settings;
  }
  bool operator==(const SettingsChoices&) const = default;
};

// The names of the looks, as the settings file keeps them.
constexpr std::string_view nameOf(ColourLook look) {
  switch (look) {
    case ColourLook::Standard: return "standard";
    case ColourLook::ColourBlindSafe: return "colour-blind safe";
    case ColourLook::HighContrast: return "high contrast";
  }
  return "standard";
}

inline std::optional<ColourLook> colourLookNamed(std::string_view name) {
  for (ColourLook look : {ColourLook::Standard, ColourLook::ColourBlindSafe, ColourLook::HighContrast}) {
    if (nameOf(look) == name) return look;
  }
  return std::nullopt;
}

}  // namespace tessarine
