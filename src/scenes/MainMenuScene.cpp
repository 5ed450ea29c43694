#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneCatalog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "scenes/InterfaceParts.h"
#include "scenes/SceneParts.h"
#include "scenes/SettingsPageLayout.h"
#include "screens/MainMenu.h"
#include "screens/PlayImage.h"
#include "screens/RecordsPage.h"
#include "screens/StarburstEffect.h"
#include "screens/TitleGivesWay.h"
#include "screens/TitleTouchHandler.h"
#include "screens/Tutorial.h"
#include "screens/WebView.h"

namespace tessarine {

namespace {

// ---------------------------------------------------------------------------------------------------
// Look: light pipe-coloured buttons with navy labels for the main choices, steel-blue ones with white
// labels for the secondary choices, brick red for the one that wipes progress (InterfaceParts.h). Every
// touch target is at least 88 high.

constexpr float kBodySize = 28.0F;
constexpr float kTitleSize = 66.0F;

// The title: the top band free, the logo, and the name under it; the menu panel below.
// The title takes the height the menu panel leaves it, its logo up to 210 high above the name.
constexpr float kReferenceHeight = 960.0F;
constexpr float kTitleNameHeight = 76.0F;
constexpr float kTitleGap = 8.0F;
constexpr float kLargestLogo = 210.0F;
constexpr float kStarburstSize = 560.0F;
constexpr float kPanelWidth = 400.0F;
constexpr float kPanelBottom = 36.0F;

struct TitleLayout {
  float height;
  float logo;

  static TitleLayout above(float panelHeight) {
    const float height = kReferenceHeight - kTopBand - kPanelBottom - panelHeight - kTitleGap;
    return {height, std::clamp(height - kTitleNameHeight, 0.0F, kLargestLogo)};
  }
};
constexpr float kAboutWindowHeight = 332.0F;

// ---------------------------------------------------------------------------------------------------
// Building blocks

// World units per reference pixel and the world height of a point `fromTop` reference pixels below the
// top edge, for the world pictures that stand behind the interface.
struct ScreenToWorld {
  float unitsPerReferencePixel;
  float screenHalfHeight;
  float halfWidth;

  static ScreenToWorld of(Runtime& runtime) {
    const ScreenSize screen = runtime.screenSize();
    const float height = static_cast<float>(std::max(1, screen.height));
    const float width = static_cast<float>(std::max(1, screen.width));
    const float pixelsPerUnit = height / (2.0F * kMenuCameraHalfHeight);
    return {runtime.uiScale() / pixelsPerUnit, kMenuCameraHalfHeight, kMenuCameraHalfHeight * width / height};
  }
  float yBelowTop(float fromTop) const { return screenHalfHeight - fromTop * unitsPerReferencePixel; }
};

// ---------------------------------------------------------------------------------------------------
// The scene's parts

void addCameraAndServices(Runtime& runtime) {
  runtime.createObject("Main Camera").add<OrthographicCamera>(kMenuCameraHalfHeight).background = kMenuBackgroundColor;
  // Made by the splash and kept since; these copies remove themselves, and matter only when the menu is
  // opened directly.
  addServices(runtime);
}

struct Title {
  SceneObject* object;
  TitleTouchHandler* touch;
  TitleGivesWay* givesWay;
};

Title addTitle(Runtime& runtime, const TitleLayout& layout) {
  SceneObject& title = addElement(runtime, "Title", nullptr, {0.5F, 1.0F}, {440.0F, layout.height}, rowAt(kTopBand, layout.height));
  SceneObject& logo = addElement(runtime, "TitleLogo", &title, {0.5F, 1.0F}, {layout.logo, layout.logo}, rowAt(0.0F, layout.logo));
  logo.add<UiImage>(runtime.sprite("branding/logo")).blocksPointer = false;
  SceneObject& name = addElement(runtime, "TitleText", &title, {0.5F, 0.0F}, {440.0F, kTitleNameHeight}, {0.0F, kTitleNameHeight * 0.5F});
  UiText& text = name.add<UiText>("Tessarine", kTitleSize);
  text.bold = true;
  TitleGivesWay& givesWay = title.add<TitleGivesWay>();
  givesWay.parts = {&logo, &name};
  return {&title, &title.add<TitleTouchHandler>(), &givesWay};
}

// Behind the logo, in the world under the interface, where it can turn.
StarburstEffect& addStarburst(Runtime& runtime, const TitleLayout& layout) {
  const ScreenToWorld world = ScreenToWorld::of(runtime);
  SceneObject& starburst = runtime.createObject("Starburst");
  starburst.transform().setPosition({0.0F, world.yBelowTop(kTopBand + layout.logo * 0.5F), 0.0F});
  SpriteNode& picture = starburst.add<SpriteNode>(runtime.sprite("effects/starburst"), 1);
  picture.size = {kStarburstSize * world.unitsPerReferencePixel, kStarburstSize * world.unitsPerReferencePixel};
  picture.tint = palette::kMenuStarburst;
  return starburst.add<StarburstEffect>();
}

// One button of a menu column: its name, label, look, icon and action. A row holds one button across
// the column or several side by side, sharing its width.
struct MenuChoice {
  std::string name;
  std::string label;
  ButtonLook look;
  std::function<void()> action;
  const char* icon = nullptr;
  bool clicks = true;  // false for a button that plays its own click
};
using MenuRow = std::vector<MenuChoice>;

// The main menu's column: rows as high as a comfortable touch target.
constexpr ButtonColumn kMenuColumn{0.0F, 380.0F, 88.0F, 10.0F, 12.0F};

// Lays the rows from the top of the group down.
void addButtonRows(Runtime& runtime, SceneObject& group, const std::vector<MenuRow>& rows, MainMenu& menu) {
  auto click = [&menu] { menu.ButtonClickAudio(); };
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::size_t count = rows[row].size();
    const Vec2 size{kMenuColumn.buttonWidth(count), kMenuColumn.rowHeight};
    for (std::size_t place = 0; place < count; ++place) {
      const MenuChoice& choice = rows[row][place];
      addButton(runtime, choice.name, group, choice.label, choice.look, {0.5F, 1.0F}, size, kMenuColumn.centreOf(row, place, count),
                choice.clicks ? std::function<void()>(click) : std::function<void()>(), choice.action, {.icon = choice.icon});
    }
  }
}

// The main choices, top to bottom. A new choice is one more entry here: the panel grows to fit and
// the title above gives way.
std::vector<MenuRow> mainMenuRows(MainMenu& menu) {
  return {
      {{"EasyButton", "Easy", kPrimaryLook,
        [&menu] {
          menu.SetGameDifficultyEasy();
          menu.LoadGame();
        }}},
      {{"MediumButton", "Medium", kPrimaryLook,
        [&menu] {
          menu.SetGameDifficultyMedium();
          menu.LoadGame();
        }}},
      {{"HardButton", "Hard", kPrimaryLook,
        [&menu] {
          menu.SetGameDifficultyHard();
          menu.LoadGame();
        }}},
      {{"DailyButton", "Daily", kDailyLook, [&menu] { menu.PlayDaily(); }},
       {"RecordsButton", "Records", kSecondaryLook, [&menu] { menu.ShowRecords(); }}},
      {{"MoreButton", "More", kSecondaryLook, [&menu] { menu.GoToMoreMenu(); }, "icons/more"}},
      // The switch plays its own click after switching, so that it is heard when sound comes back on.
      {{"SoundButton", "Turn Sound Off", kSecondaryLook, [&menu] { menu.SoundOnOff(); }, nullptr, false}},
  };
}

void addMainButtons(Runtime& runtime, SceneObject& panel, MainMenu& menu, const std::vector<MenuRow>& rows) {
  SceneObject& group = runtime.createObject("MainMenuButtons", &panel);
  group.add<UiRect>().stretch();
  addButtonRows(runtime, group, rows, menu);
  for (SceneObject* button : group.children()) {
    if (button->name() == "SoundButton") menu.SoundOnOffText = button->findInChildren<UiText>();
  }
  menu.MainMenuButtons = &group;
}

void addMoreButtons(Runtime& runtime, SceneObject& panel, MainMenu& menu) {
  SceneObject& group = runtime.createObject("MoreMenuButtons", &panel);
  group.add<UiRect>().stretch();
  auto click = [&menu] { menu.ButtonClickAudio(); };
  const Vec2 top{0.5F, 1.0F};
  addButton(runtime, "TutorialButton", group, "How to Play", kPrimaryLook, top, {380.0F, 96.0F}, rowAt(0.0F, 96.0F), click,
            [&menu] { menu.GoToTutorial(); });
  addButton(runtime, "AboutButton", group, "About", kPrimaryLook, top, {380.0F, 96.0F}, rowAt(108.0F, 96.0F), click,
            [&menu] { menu.ToggleAboutWindow(); });
  addButton(runtime, "FacebookButton", group, "Facebook", kSecondaryLook, top, {380.0F, 88.0F}, rowAt(216.0F, 88.0F), click,
            [&menu] { menu.OnFacebookClick(); }, {.icon = "icons/facebook-like"});
  addButton(runtime, "TwitterButton", group, "Twitter", kSecondaryLook, top, {380.0F, 88.0F}, rowAt(316.0F, 88.0F), click,
            [&menu] { menu.OnTwitterClick(); }, {.icon = "icons/twitter-follow"});
  addButton(runtime, "BackButton", group, "Back", kSecondaryLook, top, {380.0F, 88.0F}, rowAt(424.0F, 88.0F), click,
            [&menu] { menu.GoToMainMenu(); }, {.icon = "icons/back"});
  group.setActive(false);
  menu.MoreMenuButtons = &group;
}

SceneObject& addMenuPanel(Runtime& runtime, MainMenu& menu, const std::vector<MenuRow>& rows) {
  const float height = kMenuColumn.heightOf(rows.size());
  SceneObject& panel = addElement(runtime, "MenuPanel", nullptr, {0.5F, 0.0F}, {kPanelWidth, height}, {0.0F, kPanelBottom + height * 0.5F});
  addMainButtons(runtime, panel, menu, rows);
  addMoreButtons(runtime, panel, menu);
  menu.MenuPanel = &panel;
  return panel;
}

// The bottom of the screen, full width; the information pages show in the web view above it.
void addAboutWindow(Runtime& runtime, MainMenu& menu) {
  SceneObject& window = runtime.createObject("AboutWindow");
  UiRect& place = window.add<UiRect>();
  place.anchorMin = {0.0F, 0.0F};
  place.anchorMax = {1.0F, 0.0F};
  place.offsetMin = {0.0F, 0.0F};
  place.offsetMax = {0.0F, kAboutWindowHeight};
  window.add<UiImage>(runtime.sprite("ui/panel"));
  auto click = [&menu] { menu.ButtonClickAudio(); };
  const Vec2 top{0.5F, 1.0F};
  addButton(runtime, "AboutPageButton", window, "About", kPrimaryLook, top, {223.0F, 88.0F}, rowAt(20.0F, 88.0F, -118.5F), click,
            [&menu] { menu.ShowAboutPage(); });
  addButton(runtime, "CreditsPageButton", window, "Credits", kPrimaryLook, top, {223.0F, 88.0F}, rowAt(20.0F, 88.0F, 118.5F), click,
            [&menu] { menu.ShowCreditsPage(); });
  addButton(runtime, "ResetProgressButton", window, "Reset Progress", kDangerLook, top, {460.0F, 88.0F}, rowAt(120.0F, 88.0F), click,
            [&menu] { menu.ShowResetProgressWindow(); });
  addButton(runtime, "CloseAboutButton", window, "Close", kSecondaryLook, top, {460.0F, 88.0F}, rowAt(220.0F, 88.0F), click,
            [&menu] { menu.ToggleAboutWindow(); }, {.icon = "icons/close"});
  window.setActive(false);
  menu.AboutWindow = &window;
}

// A question over a shade that keeps the screen below from being pressed, with its two answers.
struct Answer {
  std::string name;
  std::string label;
  ButtonLook look;
  std::function<void()> action;
};

SceneObject& addDialog(Runtime& runtime, const std::string& name, const std::string& question, const Answer& confirm, const Answer& cancel,
                       MainMenu& menu) {
  const DialogFrame frame = addDialogFrame(runtime, nullptr, {name, name + "Card", name + "Panel"}, palette::kDialogShade,
                                           kQuestionPanelSize, kQuestionCardSize, {0.0F, 40.0F});
  SceneObject& shade = *frame.shade;
  SceneObject& panel = *frame.panel;
  SceneObject& message = addElement(runtime, name + "Message", &panel, {0.5F, 1.0F}, {400.0F, 170.0F}, rowAt(24.0F, 170.0F));
  message.add<UiText>(question, 32.0F, palette::kWhiteText).bold = true;
  auto click = [&menu] { menu.ButtonClickAudio(); };
  const Vec2 bottom{0.5F, 0.0F};
  addButton(runtime, confirm.name, panel, confirm.label, confirm.look, bottom, {195.0F, 88.0F}, {-107.5F, 72.0F}, click, confirm.action);
  addButton(runtime, cancel.name, panel, cancel.label, cancel.look, bottom, {195.0F, 88.0F}, {107.5F, 72.0F}, click, cancel.action);
  shade.setActive(false);
  return shade;
}

void addDialogs(Runtime& runtime, MainMenu& menu) {
  menu.ResetProgressWindow = &addDialog(runtime, "ResetProgressWindow", "Reset all progress?",
                                        {"ConfirmResetButton", "Reset", kDangerLook, [&menu] { menu.ResetProgress(); }},
                                        {"CancelResetButton", "Cancel", kSecondaryLook, [&menu] { menu.HideResetProgressWindow(); }}, menu);
  menu.ConfirmQuitWindow = &addDialog(runtime, "ConfirmQuitWindow", "Quit Tessarine?",
                                      {"ConfirmQuitButton", "Quit", kPrimaryLook, [&menu] { menu.Quit(); }},
                                      {"CancelQuitButton", "Cancel", kSecondaryLook, [&menu] { menu.HideConfirmQuitWindow(); }}, menu);
  menu.RateWindow = &addDialog(runtime, "RateWindow", "Enjoying Tessarine? Rate it in the store!",
                               {"RateButton", "Rate", kPrimaryLook, [&menu] { menu.Rate(); }},
                               {"LaterButton", "Later", kSecondaryLook, [&menu] { menu.HideRateWindow(); }}, menu);
}

// ---------------------------------------------------------------------------------------------------
// The tutorial: a card over the menu, one page at a time

struct TutorialPage {
  const char* heading;
  const char* text;
  std::vector<const char*> pictures;  // more than one: a frame animation
  float secondsPerFrame;
};

const std::vector<TutorialPage>& tutorialPages() {
  static const std::vector<TutorialPage> pages = {
      {"How to Play",
       "Water pours in at the top. Turn the pipes so that it flows through every piece and out at the bottom.",
       {"tutorial/goal"},
       0.0F},
      {"Tap to Turn",
       "Each tap turns a piece a quarter turn clockwise. Line up its ends with its neighbours.",
       {"tutorial/tap-1", "tutorial/tap-2"},
       1.0F},
      {"Follow the Water",
       "Pieces the water reaches turn blue. Connect pipes from the top and watch it spread.",
       {"tutorial/flow-1", "tutorial/flow-2", "tutorial/flow-3"},
       0.8F},
      {"Fill Every Piece",
       "A level is solved when every piece is full of water and it runs into the pipe at the bottom.",
       {"tutorial/fill"},
       0.0F},
      {"Three Difficulties",
       "Easy, Medium and Hard boards have 3 × 5, 5 × 7 and 7 × 9 pieces, each with endless levels.",
       {"tutorial/levels"},
       0.0F},
  };
  return pages;
}

void addTutorialPicture(Runtime& runtime, const std::string& name, SceneObject& page, const TutorialPage& content) {
  SceneObject& picture = addElement(runtime, name, &page, {0.5F, 1.0F}, {380.0F, 380.0F}, rowAt(176.0F, 380.0F));
  picture.add<UiImage>(runtime.sprite(content.pictures.front()));
  if (content.pictures.size() < 2) return;
  PlayImage& frames = picture.add<PlayImage>();
  for (const char* sprite : content.pictures) frames.tutorialSprites.push_back(runtime.sprite(sprite));
  frames.delay = content.secondsPerFrame;
  frames.animationSpeed = content.secondsPerFrame;
}

// One page: its place in the sequence and the skip button at the top, the heading, the picture and the
// text, and back and next at the bottom (the last page has the PLAY button in place of next).
void addTutorialPage(Runtime& runtime, SceneObject& card, Tutorial& tutorial, int index, int count, const TutorialPage& content) {
  const std::string number = std::to_string(index);
  const bool last = index == count - 1;
  SceneObject& page = runtime.createObject("TutorialPage" + number, &card);
  page.add<UiRect>().stretch();
  auto click = [&tutorial] { tutorial.ButtonClickAudio(); };

  SceneObject& counter = addElement(runtime, "TutorialCount" + number, &page, {0.0F, 1.0F}, {130.0F, 88.0F}, {81.0F, -52.0F});
  UiText& place = counter.add<UiText>(std::to_string(index + 1) + " / " + std::to_string(count), 26.0F, palette::kQuietText);
  SceneObject& skip = addButton(runtime, "TutorialSkip" + number, page, "SKIP", kTextOnlyLook, {1.0F, 1.0F}, {150.0F, 88.0F},
                                {-91.0F, -52.0F}, click, [&tutorial] { tutorial.FinishTutorial(); });

  addPageHeading(runtime, "TutorialHeading" + number, page, content.heading, {460.0F, 64.0F}, 100.0F);
  addTutorialPicture(runtime, "TutorialPicture" + number, page, content);
  SceneObject& text = addElement(runtime, "TutorialText" + number, &page, {0.5F, 1.0F}, {440.0F, 172.0F}, rowAt(568.0F, 172.0F));
  text.add<UiText>(content.text, kBodySize, palette::kBodyText);

  SceneObject& back = addButton(runtime, "TutorialBack" + number, page, "", kRoundLook, {0.0F, 0.0F}, {96.0F, 96.0F}, {72.0F, 64.0F}, click,
                                [&tutorial] { tutorial.Back(); }, {.icon = "icons/back"});
  back.get<UiButton>()->accessibleName = "Previous page";
  // The last page's forward action finishes the tutorial; it stands in the next buttons' list, where
  // the tutorial never changes it.
  SceneObject& forward = last ? addButton(runtime, "TutorialPlay", page, "PLAY", kPrimaryLook, {1.0F, 0.0F}, {230.0F, 96.0F},
                                          {-139.0F, 64.0F}, click, [&tutorial] { tutorial.FinishTutorial(); })
                              : addButton(runtime, "TutorialNext" + number, page, "", kRoundLook, {1.0F, 0.0F}, {96.0F, 96.0F},
                                          {-72.0F, 64.0F}, click, [&tutorial] { tutorial.Next(); }, {.icon = "icons/next"});
  if (!last) forward.get<UiButton>()->accessibleName = "Next page";
  page.setActive(false);
  tutorial.tutorialPages.push_back(&page);
  tutorial.skipButtons.push_back(&skip);
  tutorial.backButtons.push_back(&back);
  tutorial.nextButtons.push_back(&forward);
  tutorial.pageCounters.push_back(&place);
}

void addTutorial(Runtime& runtime, MainMenu& menu) {
  SceneObject& card = addPageCard(runtime, "Tutorial");
  Tutorial& tutorial = card.add<Tutorial>();
  tutorial.MenuPanel = menu.MenuPanel;
  const auto& pages = tutorialPages();
  for (std::size_t index = 0; index < pages.size(); ++index) {
    addTutorialPage(runtime, card, tutorial, static_cast<int>(index), static_cast<int>(pages.size()), pages[index]);
  }
  card.setActive(false);
  menu.tutorial = &card;
}

// ---------------------------------------------------------------------------------------------------
// The Records page: a card like the tutorial's, a section per difficulty and one for the daily boards

constexpr float kRecordsHeadingTop = 24.0F;
constexpr float kRecordsFirstSection = 100.0F;
constexpr float kSectionHeading = 44.0F;
constexpr float kRecordLine = 34.0F;
constexpr float kSectionGap = 14.0F;
constexpr float kRecordSize = 25.0F;

// A section's heading and its lines, from `top` down; returns the top of the next section.
template <std::size_t Lines>
float addRecordsSection(Runtime& runtime, SceneObject& card, const std::string& name, float top, std::array<UiText*, Lines>& lines) {
  SceneObject& heading = addElement(runtime, "Records" + name, &card, {0.5F, 1.0F}, {440.0F, kSectionHeading}, rowAt(top, kSectionHeading));
  heading.add<UiText>(name, 30.0F, palette::kDailyFace).bold = true;
  for (std::size_t line = 0; line < Lines; ++line) {
    const float lineTop = top + kSectionHeading + static_cast<float>(line) * kRecordLine;
    SceneObject& text = addElement(runtime, "Records" + name + std::to_string(line), &card, {0.5F, 1.0F}, {470.0F, kRecordLine},
                                   rowAt(lineTop, kRecordLine));
    lines[line] = &text.add<UiText>("", kRecordSize, palette::kBodyText);
  }
  return top + kSectionHeading + static_cast<float>(Lines) * kRecordLine + kSectionGap;
}

void addRecordsPage(Runtime& runtime, MainMenu& menu) {
  SceneObject& card = runtime.createObject("RecordsPage");
  // From under the top band to near the bottom edge on every screen, so that on a tall phone the page
  // covers the title rather than leave the logo showing above it; the width of a portrait screen.
  constexpr float kCardHalfWidth = 250.0F;
  UiRect& place = card.add<UiRect>();
  place.anchorMin = {0.5F, 0.0F};
  place.anchorMax = {0.5F, 1.0F};
  place.offsetMin = {-kCardHalfWidth, kPageBottom};
  place.offsetMax = {kCardHalfWidth, -kTopBand};
  card.add<UiImage>(Sprite{}, palette::kCard);
  RecordsPage& page = card.add<RecordsPage>();
  page.MenuPanel = menu.MenuPanel;

  addPageHeading(runtime, "RecordsHeading", card, "Records", {460.0F, 64.0F}, kRecordsHeadingTop);
  float top = kRecordsFirstSection;
  const char* names[] = {"Easy", "Medium", "Hard"};
  for (std::size_t difficulty = 0; difficulty < page.levelLines.size(); ++difficulty) {
    top = addRecordsSection(runtime, card, names[difficulty], top, page.levelLines[difficulty]);
  }
  addRecordsSection(runtime, card, "Daily", top, page.dailyLines);

  auto click = [&page] { page.ButtonClickAudio(); };
  const Vec2 bottom{0.5F, 0.0F};
  addButton(runtime, "ClearRecordsButton", card, "Clear records", kDangerLook, bottom, {276.0F, 88.0F}, {-92.0F, 64.0F}, click,
            [&page] { page.ShowClearRecordsWindow(); });
  addButton(runtime, "RecordsBackButton", card, "Back", kSecondaryLook, bottom, {172.0F, 88.0F}, {144.0F, 64.0F}, click,
            [&page] { page.Close(); });
  card.setActive(false);
  menu.recordsPage = &card;

  page.ClearRecordsWindow = &addDialog(runtime, "ClearRecordsWindow", "Clear all records?",
                                       {"ConfirmClearRecordsButton", "Clear", kDangerLook, [&page] { page.ClearRecords(); }},
                                       {"CancelClearRecordsButton", "Cancel", kSecondaryLook, [&page] { page.HideClearRecordsWindow(); }},
                                       menu);
}

}  // namespace

void buildMainMenuScene(Runtime& runtime) {
  addCameraAndServices(runtime);
  addTurningBackground(runtime, "background/menu", kMenuCameraHalfHeight, 0);
  // The page host must have made its web view before the menu's first frame fits it.
  WebView& pages = runtime.createObject("WebView").add<WebView>();
  MainMenu& menu = runtime.createObject("MainMenu").add<MainMenu>();
  menu.webView = &pages;
  const std::vector<MenuRow> rows = mainMenuRows(menu);
  const TitleLayout titleLayout = TitleLayout::above(kMenuColumn.heightOf(rows.size()));
  const Title title = addTitle(runtime, titleLayout);
  StarburstEffect& starburst = addStarburst(runtime, titleLayout);
  title.touch->starburstEffect = &starburst;
  menu.title = title.object;
  menu.starburstEffect = &starburst.object();
  addMenuPanel(runtime, menu, rows);
  addAboutWindow(runtime, menu);
  addTutorial(runtime, menu);
  title.givesWay->card = menu.tutorial;
  addSettingsPage(runtime, menu);
  addRecordsPage(runtime, menu);
  addDialogs(runtime, menu);
}

void registerMainMenuScene(SceneCatalog& catalog) { catalog.add("MainMenu", buildMainMenuScene); }

}  // namespace tessarine
