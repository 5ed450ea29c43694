#include "scenes/SettingsPageLayout.h"

#include <functional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "screens/MainMenu.h"
#include "screens/SettingsPage.h"

namespace tessarine {

namespace {

// The menu's look: steel-blue rows with white labels (4.9 : 1), a light Back button with a navy label,
// the tutorial's dark card. Sizes are reference pixels of the 540 x 960 layout; every row is 90 high,
// at 360 x 640 still 60 pixels, a comfortable finger.
constexpr Color kCardColor{0.07F, 0.15F, 0.23F, 1.0F};
constexpr Color kRowFace{0.25F, 0.46F, 0.66F, 1.0F};
constexpr Color kWhiteText{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color kNavyText{0.06F, 0.15F, 0.26F, 1.0F};
constexpr Color kQuietText{0.72F, 0.82F, 0.92F, 1.0F};
constexpr float kTopBand = 80.0F;
constexpr float kCardBottom = 24.0F;
constexpr Vec2 kCardSize{500.0F, 960.0F - kTopBand - kCardBottom};
constexpr Vec2 kRowSize{452.0F, 90.0F};
constexpr float kFirstRowTop = 140.0F;
constexpr float kRowPitch = 100.0F;
constexpr float kRowInset = 30.0F;
constexpr float kRowText = 29.0F;
constexpr float kDescriptionText = 22.0F;
// The value stands out in a pale yellow, still 4.6 : 1 on the row's steel blue.
constexpr Color kValueText{1.0F, 0.97F, 0.84F, 1.0F};
constexpr float kGearSize = 88.0F;

SceneObject& addElement(Runtime& runtime, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  SceneObject& element = runtime.createObject(name, parent);
  element.add<UiRect>().place(anchor, size, offset);
  return element;
}

struct Insets {
  float left = 0.0F;
  float bottom = 0.0F;
  float right = 0.0F;
  float top = 0.0F;
};

UiText& addText(Runtime& runtime, const std::string& name, SceneObject& parent, const std::string& text, float size, Color color,
                TextAlign align, Insets insets = {}, bool bold = true) {
  SceneObject& label = runtime.createObject(name, &parent);
  label.add<UiRect>().stretch(insets.left, insets.bottom, insets.right, insets.top);
  UiText& content = label.add<UiText>(text, size, color);
  content.bold = bold;
  content.align = align;
  return content;
}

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
    {"AnimateTurns", "Animate turns", "Pieces ease round as they turn", &SettingsPage::animateTurnsValue, &SettingsPage::ToggleAnimateTurns},
    {"ReduceMotion", "Reduce motion", "Still backgrounds, short slides", &SettingsPage::reduceMotionValue, &SettingsPage::ToggleReduceMotion},
    {"Colours", "Colours", "Colour-blind safe or high contrast", &SettingsPage::coloursValue, &SettingsPage::NextColours},
    {"LeftHanded", "Left-handed", "Game buttons change sides", &SettingsPage::leftHandedValue, &SettingsPage::ToggleLeftHanded},
    {"SwapTurns", "Swap turns", "A tap turns anticlockwise", &SettingsPage::swapTurnsValue, &SettingsPage::ToggleSwapTurns},
    {"Vibration", "Vibration", "A pulse on each turn and solve", &SettingsPage::vibrationValue, &SettingsPage::ToggleVibration},
};

SceneObject& addRow(Runtime& runtime, SceneObject& card, SettingsPage& page, const Row& row, int index) {
  const float top = kFirstRowTop + static_cast<float>(index) * kRowPitch;
  SceneObject& button = addElement(runtime, std::string(row.name) + "Setting", &card, {0.5F, 1.0F}, kRowSize, {0.0F, -(top + kRowSize.y * 0.5F)});
  button.add<UiImage>(runtime.sprite("ui/button"), kRowFace);
  UiButton& press = button.add<UiButton>();
  press.onPress([&page] { page.ButtonClickAudio(); });
  press.onPress([&page, change = row.change] { (page.*change)(); });
  // The upper line takes the upper half and a little more, the description the rest.
  const Insets upper{kRowInset, 38.0F, kRowInset, 6.0F};
  addText(runtime, std::string(row.name) + "Label", button, row.label, kRowText, kWhiteText, TextAlign::Left, upper);
  page.*row.value = &addText(runtime, std::string(row.name) + "Value", button, "", kRowText, kValueText, TextAlign::Right, upper);
  addText(runtime, std::string(row.name) + "Description", button, row.description, kDescriptionText, kWhiteText, TextAlign::Left,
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
  SceneObject& gear = addElement(runtime, "SettingsButton", &panel, {0.5F, 1.0F}, {kGearSize, kGearSize},
                                 {kGearCentre.x - panelTopMiddle.x, kGearCentre.y - panelTopMiddle.y});
  gear.add<UiImage>(runtime.sprite("ui/button-small"), kRowFace);
  UiButton& press = gear.add<UiButton>();
  press.onPress([&page] { page.ButtonClickAudio(); });
  press.onPress([&page] { page.Open(); });
  press.accessibleName = "Settings";
  SceneObject& icon = addElement(runtime, "SettingsIcon", &gear, {0.5F, 0.5F}, {48.0F, 48.0F}, {});
  icon.add<UiImage>(runtime.sprite("icons/settings"), kWhiteText).blocksPointer = false;
  return gear;
}

}  // namespace

void addSettingsPage(Runtime& runtime, MainMenu& menu) {
  SceneObject& card = runtime.createObject("SettingsPage");
  card.add<UiRect>().place({0.5F, 0.5F}, kCardSize, {0.0F, (kCardBottom - kTopBand) * 0.5F});
  card.add<UiImage>(Sprite{}, kCardColor);
  SettingsPage& page = card.add<SettingsPage>();
  page.MenuPanel = menu.MenuPanel;

  SceneObject& heading = addElement(runtime, "SettingsHeading", &card, {0.5F, 1.0F}, {452.0F, 60.0F}, {0.0F, -62.0F});
  heading.add<UiText>("Settings", 38.0F, kWhiteText).bold = true;
  SceneObject& hint = addElement(runtime, "SettingsHint", &card, {0.5F, 1.0F}, {452.0F, 34.0F}, {0.0F, -110.0F});
  hint.add<UiText>("Tap a setting to change it", 24.0F, kQuietText);

  int index = 0;
  for (const Row& row : kRows) {
    SceneObject& button = addRow(runtime, card, page, row, index++);
    if (row.value == &SettingsPage::vibrationValue) page.vibrationRow = &button;
  }

  SceneObject& back = addElement(runtime, "SettingsBack", &card, {0.5F, 0.0F}, {260.0F, 96.0F}, {0.0F, 64.0F});
  back.add<UiImage>(runtime.sprite("ui/button"));
  UiButton& press = back.add<UiButton>();
  press.onPress([&page] { page.ButtonClickAudio(); });
  press.onPress([&page] { page.Close(); });
  SceneObject& arrow = addElement(runtime, "SettingsBackIcon", &back, {0.0F, 0.5F}, {44.0F, 44.0F}, {44.0F, 0.0F});
  arrow.add<UiImage>(runtime.sprite("icons/back"), kNavyText).blocksPointer = false;
  addText(runtime, "SettingsBackLabel", back, "Back", 34.0F, kNavyText, TextAlign::Center, {60.0F, 0.0F, 20.0F, 0.0F});
  card.setActive(false);

  if (menu.MenuPanel && menu.MenuPanel->get<UiRect>()) addGear(runtime, *menu.MenuPanel, page);
  menu.settingsPage = &card;
}

}  // namespace tessarine
