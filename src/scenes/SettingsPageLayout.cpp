#include "scenes/SettingsPageLayout.h"

#include <functional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "scenes/InterfaceParts.h"
#include "screens/MainMenu.h"
#include "screens/SettingsPage.h"

namespace tessarine {

namespace {

// The menu's look (InterfaceParts.h): steel-blue rows with white labels (4.9 : 1), a light Back button
// with a navy label, the tutorial's dark card. Every row is 90 high, at 360 x 640 still 60 pixels, a
// comfortable finger.
constexpr ButtonColumn kRowColumn{140.0F, 452.0F, 90.0F, 10.0F, 0.0F};
constexpr float kRowInset = 30.0F;
constexpr float kRowText = 29.0F;
constexpr float kDescriptionText = 22.0F;
constexpr float kGearSize = 88.0F;
// The gear: a round steel-blue button with a white icon.
constexpr ButtonLook kGearLook{"ui/button-small", palette::kSteelFace, palette::kWhiteText, kRowText, 48.0F};

// A row: the setting's name on the left and its value on the right, what it does in a line under them;
// a press plays the click and changes the setting. No name and value together are wider than a row.
struct Row {
  const char* name;
  const char* label;
  const char* description;
  UiText* SettingsPage::*value;
  void (SettingsPage::*change)();
};

constexpr Row kRows[] = {
    {"AnimateTurns", "Animate turns", "Pieces ease round as they turn", &SettingsPage::animateTurnsValue,
     &SettingsPage::ToggleAnimateTurns},
    {"ReduceMotion", "Reduce motion", "Still backgrounds, short slides", &SettingsPage::reduceMotionValue,
     &SettingsPage::ToggleReduceMotion},
    {"Colours", "Colours", "Colour-blind safe or high contrast", &SettingsPage::coloursValue, &SettingsPage::NextColours},
    {"LeftHanded", "Left-handed", "Game buttons change sides", &SettingsPage::leftHandedValue, &SettingsPage::ToggleLeftHanded},
    {"SwapTurns", "Swap turns", "A tap turns anticlockwise", &SettingsPage::swapTurnsValue, &SettingsPage::ToggleSwapTurns},
    {"Vibration", "Vibration", "A pulse on each turn and solve", &SettingsPage::vibrationValue, &SettingsPage::ToggleVibration},
};

SceneObject& addRow(Runtime& runtime, SceneObject& card, SettingsPage& page, const Row& row, std::size_t index) {
  UiButton& press = addPressable(runtime, std::string(row.name) + "Setting", card, "ui/button", palette::kSteelFace,
                                 [&page] { page.ButtonClickAudio(); });
  press.onPress([&page, change = row.change] { (page.*change)(); });
  SceneObject& button = press.object();
  button.get<UiRect>()->place({0.5F, 1.0F}, {kRowColumn.width, kRowColumn.rowHeight}, kRowColumn.centreOf(index, 0, 1));
  // The upper line takes the upper half and a little more, the description the rest.
  const Insets upper{kRowInset, 38.0F, kRowInset, 6.0F};
  addText(runtime, std::string(row.name) + "Label", button, row.label, kRowText, palette::kWhiteText, TextAlign::Left, upper);
  page.*row.value = &addText(runtime, std::string(row.name) + "Value", button, "", kRowText, palette::kValueText, TextAlign::Right, upper);
  addText(runtime, std::string(row.name) + "Description", button, row.description, kDescriptionText, palette::kWhiteText, TextAlign::Left,
          {kRowInset, 10.0F, kRowInset, 50.0F}, false);
  return button;
}

// On the menu panel, so that it hides with the panel (under the tutorial, the about window and this
// page), but standing at the top right of the 540 x 960 layout, beside the logo and under the band that
// a banner advert may take: its middle 56 in from the right edge and 132 below the top. The panel stands
// on the bottom edge; its place is read from it, so that a panel of another size keeps the gear there.
SceneObject& addGear(Runtime& runtime, SceneObject& panel, SettingsPage& page) {
  constexpr Vec2 kGearCentre{540.0F - 12.0F - kGearSize * 0.5F, 960.0F - kTopBand - 8.0F - kGearSize * 0.5F};
  const UiRect& place = *panel.get<UiRect>();
  const Vec2 panelTopMiddle{270.0F + (place.offsetMin.x + place.offsetMax.x) * 0.5F, place.offsetMax.y};
  SceneObject& gear = addButton(
      runtime, "SettingsButton", panel, "", kGearLook, {0.5F, 1.0F}, {kGearSize, kGearSize},
      {kGearCentre.x - panelTopMiddle.x, kGearCentre.y - panelTopMiddle.y}, [&page] { page.ButtonClickAudio(); }, [&page] { page.Open(); },
      {.icon = "icons/settings", .iconName = "SettingsIcon"});
  gear.get<UiButton>()->accessibleName = "Settings";
  return gear;
}

}  // namespace

void addSettingsPage(Runtime& runtime, MainMenu& menu) {
  SceneObject& card = addPageCard(runtime, "SettingsPage");
  SettingsPage& page = card.add<SettingsPage>();
  page.MenuPanel = menu.MenuPanel;

  addPageHeading(runtime, "SettingsHeading", card, "Settings", {452.0F, 60.0F}, 32.0F);
  SceneObject& hint = addElement(runtime, "SettingsHint", &card, {0.5F, 1.0F}, {452.0F, 34.0F}, {0.0F, -110.0F});
  hint.add<UiText>("Tap a setting to change it", 24.0F, palette::kHintText);

  std::size_t index = 0;
  for (const Row& row : kRows) {
    SceneObject& button = addRow(runtime, card, page, row, index++);
    if (row.value == &SettingsPage::vibrationValue) page.vibrationRow = &button;
  }

  const Insets backLabel{60.0F, 0.0F, 20.0F, 0.0F};
  addButton(
      runtime, "SettingsBack", card, "Back", kPrimaryLook, {0.5F, 0.0F}, {260.0F, 96.0F}, {0.0F, 64.0F},
      [&page] { page.ButtonClickAudio(); }, [&page] { page.Close(); }, {.icon = "icons/back", .labelInsets = &backLabel});
  card.setActive(false);

  if (menu.MenuPanel && menu.MenuPanel->get<UiRect>()) addGear(runtime, *menu.MenuPanel, page);
  menu.settingsPage = &card;
}

}  // namespace tessarine
