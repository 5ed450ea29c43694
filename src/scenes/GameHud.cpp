#include "scenes/GameHud.h"

#include <algorithm>
#include <functional>
#include <string>

#include "board/BoardTools.h"
#include "board/SideColumns.h"
#include "board/WideScreenLayout.h"
#include "platform/facilities/AdService.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "puzzle/BoardGeometry.h"
#include "scenes/InterfaceParts.h"
#include "screens/GameAnnouncer.h"
#include "screens/GameUserInterface.h"
#include "screens/LeftHandMirror.h"
#include "screens/WinBanner.h"

namespace tessarine {

namespace {

// The display is laid out for a 540 x 960 portrait screen and scales with it. The board fills at most
// the middle 75 % of the height, so a header and a bottom bar of about a seventh of the height each stay
// clear of it; the main pipes run on under both bars, as if into the wall.
constexpr float kHeaderHeight = 132.0F;
// The top of the screen where the banner advertisement shows during play (a smart banner of 50
// density-independent pixels is 75 reference pixels high).
constexpr float kAdvertBand = 76.0F;
constexpr float kBottomBarHeight = 136.0F;
constexpr float kBarEdgeHeight = 2.0F;
constexpr float kRoundButtonSize = 92.0F;
constexpr float kIconInset = 18.0F;
constexpr float kBarMargin = 16.0F;
constexpr float kButtonGap = 12.0F;
constexpr Vec2 kNextButtonSize{196.0F, 92.0F};
// The banner keeps close to its picture's 1024 x 360, a little taller for its three lines.
constexpr Vec2 kBannerSize{520.0F, 250.0F};
// In world units: the game camera sees 10 units from top to bottom, so 7 units reach past the banner.
constexpr float kStarburstSize = 7.0F;
// Above the board's tiles and plugs, under the interface layer.
constexpr int kStarburstDrawOrder = 10;

// The share-failure dialog: an opaque card just inside the panel picture's rounded rim.
constexpr Vec2 kShareFailPanelSize{440.0F, 300.0F};
constexpr Vec2 kShareFailCardSize{416.0F, 276.0F};

constexpr float kSmallLineFont = 19.0F;
constexpr const char* kParMessage = "Solved at par!";

// The board's tools: a row of smaller round buttons, shrinking to kToolRowMinHeight where the screen
// leaves less room beside the board.
constexpr float kToolRowHeight = 84.0F;
constexpr float kToolRowMinHeight = 60.0F;
constexpr float kToolButtonMargin = 6.0F;
constexpr float kToolIconInset = 10.0F;

constexpr const char* kShareLine = "Tessarine";
constexpr const char* kBannerLine = "Level complete!";

// A full-width strip along the top (edge 1) or bottom (edge 0) of its parent.
void placeStrip(UiRect& rect, float edge, float height) {
  rect.anchorMin = {0.0F, edge};
  rect.anchorMax = {1.0F, edge};
  rect.offsetMin = {0.0F, edge > 0.5F ? -height : 0.0F};
  rect.offsetMax = {0.0F, edge > 0.5F ? 0.0F : height};
}

UiText& addLabel(SceneObject& object, const std::string& text, float size, Color color, bool bold = false) {
  UiText& label = object.add<UiText>(text, size, color);
  label.bold = bold;
  return label;
}

// A picture that only decorates its button: presses go to the button around it.
UiImage& addIcon(Runtime& runtime, const std::string& name, SceneObject& button, const std::string& sprite, Color color, float inset) {
  SceneObject& icon = addUiObject(runtime, name, &button);
  icon.get<UiRect>()->stretch(inset, inset, inset, inset);
  UiImage& image = icon.add<UiImage>(runtime.sprite(sprite), color);
  image.blocksPointer = false;
  return image;
}

// A button of the bar; every one plays the click before its own action, except the sound switch,
// which clicks after switching.
UiButton& addBarButton(Runtime& runtime, const std::string& name, SceneObject& bar, const std::string& plate, Color color,
                       GameUserInterface& display, bool clickFirst = true) {
  UiButton& button = addPressable(runtime, name, bar, plate.c_str(), color,
                                  clickFirst ? std::function<void()>([&display] { display.ButtonClickAudio(); }) : std::function<void()>());
  // The keys of the game screen are the board's (arrows, Space, Return), N and Escape; the bar keeps
  // no keyboard focus.
  button.focusable = false;
  return button;
}

// A dialog's answer: a warm or steel button with a bold label, focusable, as in every dialog.
ButtonLook answerLook(Color face, Color ink, float fontSize) { return {"ui/button", face, ink, fontSize}; }

// A round steel button "Name Button" with its bright icon "Name Icon", `iconInset` inside its rim.
struct RoundButton {
  UiButton& button;
  UiImage& icon;
};

RoundButton addRoundButton(Runtime& runtime, const std::string& name, SceneObject& strip, const std::string& icon, float iconInset,
                           GameUserInterface& display, const std::function<void()>& action, bool clickFirst = true) {
  UiButton& button = addBarButton(runtime, name + " Button", strip, "ui/button-small", palette::kRoundFace, display, clickFirst);
  button.onPress(action);
  UiImage& picture = addIcon(runtime, name + " Icon", button.object(), icon, palette::kBrightText, iconInset);
  return {button, picture};
}

void placeRoundButton(SceneObject& button, int slot) {
  const float centre = kBarMargin + kRoundButtonSize * 0.5F + static_cast<float>(slot) * (kRoundButtonSize + kButtonGap);
  button.get<UiRect>()->place({0.0F, 0.5F}, {kRoundButtonSize, kRoundButtonSize}, {centre, 0.0F});
}

// A thin light line along the edge that a bar turns to the board: under the header, over the bottom bar.
void addBarEdge(Runtime& runtime, SceneObject& bar, bool underTheBar) {
  SceneObject& line = addUiObject(runtime, bar.name() + " Edge", &bar);
  UiRect& rect = *line.get<UiRect>();
  const float edge = underTheBar ? 0.0F : 1.0F;
  rect.anchorMin = {0.0F, edge};
  rect.anchorMax = {1.0F, edge};
  rect.offsetMin = {0.0F, underTheBar ? -kBarEdgeHeight : 0.0F};
  rect.offsetMax = {0.0F, underTheBar ? 0.0F : kBarEdgeHeight};
  line.add<UiImage>(Sprite{}, palette::kBarEdge).blocksPointer = false;
}

// Where the header's parts stand. With a banner band, the title row stands under it, and in the band the
// branding that a shared screenshot carries (the banner lies over the window, not in the captured frame).
// Without one (no banners on this platform), the header is only as high as the row, at the top of the
// screen, and the branding, a little smaller, stands just under the header, left of the main pipe and
// above the board.
struct HeaderLayout {
  float height;
  float upperRowCentre;   // the title and the level line
  float smallLineCentre;  // the moves, time and par, and the at-par line
  float badgeCentre;
  float logoSide;
  Vec2 nameBox;
  float nameSize;
};

HeaderLayout headerLayout(bool bannerBand) {
  if (bannerBand)
    return {kHeaderHeight, -(kAdvertBand + 20.0F), -(kHeaderHeight - 10.0F), -kAdvertBand * 0.5F, 56.0F, {220.0F, 40.0F}, 30.0F};
  constexpr float kBandlessHeight = 84.0F;
  constexpr float kLogoSide = 40.0F;
  return {kBandlessHeight, -30.0F, -(kBandlessHeight - 14.0F), -(kBandlessHeight + 8.0F + kLogoSide * 0.5F), kLogoSide,
          {150.0F, 34.0F}, 24.0F};
}

// The difficulty title and the level line side by side.
SceneObject& buildHeader(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  // The banner advertisement takes the top band during play, where the platform shows banners at all.
  const HeaderLayout layout = headerLayout(runtime.ads().showsBanner());
  SceneObject& header = addUiObject(runtime, "Header", &root);
  placeStrip(*header.get<UiRect>(), 1.0F, layout.height);
  header.add<UiImage>(Sprite{}, palette::kBar);
  addBarEdge(runtime, header, true);

  // The title and the level line keep to the upper part of the row, over a small line under each.
  const float kUpperRowCentre = layout.upperRowCentre;
  constexpr Vec2 kUpperLabelSize{240.0F, 32.0F};
  constexpr Vec2 kStatsLineSize{320.0F, 18.0F};
  constexpr Vec2 kParMessageSize{180.0F, 18.0F};
  const float kSmallLineCentre = layout.smallLineCentre;
  SceneObject& title = addElement(runtime, "Title", &header, {0.0F, 1.0F}, kUpperLabelSize,
                                  {kBarMargin + kUpperLabelSize.x * 0.5F, kUpperRowCentre});
  addLabel(title, "", 40.0F, palette::kBrightText, true).align = TextAlign::Left;
  display.titeText = &title;

  SceneObject& levelLine = addElement(runtime, "Level Line", &header, {1.0F, 1.0F}, kUpperLabelSize,
                                      {-kBarMargin - kUpperLabelSize.x * 0.5F, kUpperRowCentre});
  addLabel(levelLine, "", 32.0F, palette::kLinkText).align = TextAlign::Right;
  display.topMessageLineText = &levelLine;

  // Under the level line, small: the moves, the time and the par; under the title, at the win moment
  // of a level solved at par, a warm line that says so.
  SceneObject& stats = addElement(runtime, "Stats Line", &header, {1.0F, 1.0F}, kStatsLineSize,
                                  {-kBarMargin - kStatsLineSize.x * 0.5F, kSmallLineCentre});
  addLabel(stats, "", kSmallLineFont, palette::kStatsText).align = TextAlign::Right;
  display.statsLineText = &stats;
  SceneObject& parMessage = addElement(runtime, "Par Message", &header, {0.0F, 1.0F}, kParMessageSize,
                                       {kBarMargin + kParMessageSize.x * 0.5F, kSmallLineCentre});
  addLabel(parMessage, kParMessage, kSmallLineFont, palette::kParText, true).align = TextAlign::Left;
  parMessage.setActive(false);
  display.parMessageText = &parMessage;

  // Switched on by the screenshot share for the one captured frame only: active objects whose picture
  // and label stay off, so that the share finds them by name. Together they make a badge: the logo and
  // the game's name beside it.
  const float kBadgeCentre = layout.badgeCentre;
  const float kLogoSide = layout.logoSide;
  SceneObject& logo = addElement(runtime, "Share Logo", &header, {0.0F, 1.0F}, {kLogoSide, kLogoSide},
                                 {kBarMargin + kLogoSide * 0.5F, kBadgeCentre});
  logo.add<UiImage>(runtime.sprite("branding/logo")).setEnabled(false);
  SceneObject& line = addElement(runtime, "Share Text", &header, {0.0F, 1.0F}, layout.nameBox,
                                 {kBarMargin + kLogoSide + 12.0F + layout.nameBox.x * 0.5F, kBadgeCentre});
  UiText& name = addLabel(line, kShareLine, layout.nameSize, palette::kBrightText, true);
  name.align = TextAlign::Left;
  name.setEnabled(false);
  return header;
}

// Menu, sound and share on the left; the next-level button, larger and warm, on the right.
SceneObject& buildBottomBar(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  SceneObject& bar = addUiObject(runtime, "Bottom Bar", &root);
  placeStrip(*bar.get<UiRect>(), 0.0F, kBottomBarHeight);
  bar.add<UiImage>(Sprite{}, palette::kBar);
  addBarEdge(runtime, bar, false);

  UiButton& menu = addRoundButton(runtime, "Menu", bar, "icons/menu", kIconInset, display, [&display] { display.OnMenuClick(); }).button;
  menu.accessibleName = "Menu";
  placeRoundButton(menu.object(), 0);
  display.menuButton = &menu.object();

  const RoundButton sound = addRoundButton(
      runtime, "Sound", bar, "icons/sound-on", kIconInset, display, [&display] { display.OnMuteClick(); }, false);
  placeRoundButton(sound.button.object(), 1);
  display.muteSprite = runtime.sprite("icons/sound-on");
  display.unmuteSprite = runtime.sprite("icons/sound-off");
  display.muteButtonImage = &sound.icon.object();

  UiButton& share = addRoundButton(runtime, "Share", bar, "icons/share", kIconInset, display, [&display] {
                      display.OnShareClick();
                    }).button;
  share.accessibleName = "Share";
  placeRoundButton(share.object(), 2);

  UiButton& next = addBarButton(runtime, "Next Button", bar, "ui/button", palette::kWarmFace, display);
  next.onPress([&display] { display.OnNextClick(); });
  next.accessibleName = "Next level";
  next.interactable = false;  // until the level is solved
  next.object().get<UiRect>()->place({1.0F, 0.5F}, kNextButtonSize, {-kBarMargin - kNextButtonSize.x * 0.5F, 0.0F});
  SceneObject& label = addUiObject(runtime, "Next Label", &next.object());
  label.get<UiRect>()->stretch(14.0F, 4.0F, 78.0F, 0.0F);
  addLabel(label, "Next", 36.0F, palette::kInkText, true);
  SceneObject& arrow = addElement(runtime, "Next Icon", &next.object(), {1.0F, 0.5F}, {56.0F, 56.0F}, {-50.0F, 2.0F});
  arrow.add<UiImage>(runtime.sprite("icons/next"), palette::kInkText).blocksPointer = false;
  display.nextButton = &next.object();
  return bar;
}

// Where the row of the board's tools stands: against the bottom bar where the screen leaves room under the
// board (a phone in portrait, 390 x 844 and taller), else under the header, where the board leaves more
// room above it; in both, clear of the board of every difficulty, so that the row keeps its place
// whatever is played and the board keeps its size. A wide screen (landscape, a tablet) has its room
// beside the board: there the tools stand in a column at the right edge. Where no band has room for
// the smallest row (a 16:9 screen that also shows a banner advert), it takes the larger one.
enum class ToolPlace { AboveBottomBar, UnderHeader, RightEdge };

struct ToolRowLayout {
  ToolPlace place;
  float offset;  // from the screen's bottom edge, or its top one under the header
  float height;  // the row's height, or the column's width
};

ToolRowLayout toolRowLayout(Vec2 canvas, float headerHeight) {
  // The board is centred; in the display's reference pixels the view is 10 world units high.
  const float pixelsPerUnit = canvas.y / 10.0F;
  const float halfWidth = 5.0F * canvas.x / std::max(1.0F, canvas.y);
  float boardHeight = 0.0F;
  float boardWidth = 0.0F;
  for (std::int32_t mazeSize : {3, 5, 7}) {
    const float cell = boardCellSize(mazeSize, halfWidth, 5.0F) * pixelsPerUnit;
    boardHeight = std::max(boardHeight, static_cast<float>(boardRows(mazeSize)) * cell);
    boardWidth = std::max(boardWidth, static_cast<float>(boardColumns(mazeSize)) * cell);
  }
  const float band = (canvas.y - boardHeight) * 0.5F;
  const float below = band - kBottomBarHeight - kBarEdgeHeight;
  const float above = band - headerHeight - kBarEdgeHeight;
  const float beside = (canvas.x - boardWidth) * 0.5F - kBarEdgeHeight;
  if (below >= kToolRowHeight) return {ToolPlace::AboveBottomBar, kBottomBarHeight, kToolRowHeight};
  if (above >= kToolRowMinHeight) return {ToolPlace::UnderHeader, headerHeight, std::min(above, kToolRowHeight)};
  if (beside >= kToolRowHeight) return {ToolPlace::RightEdge, 0.0F, kToolRowHeight};
  if (below >= kToolRowMinHeight) return {ToolPlace::AboveBottomBar, kBottomBarHeight, below};
  return above >= below ? ToolRowLayout{ToolPlace::UnderHeader, headerHeight, kToolRowMinHeight}
                        : ToolRowLayout{ToolPlace::AboveBottomBar, kBottomBarHeight, kToolRowMinHeight};
}

// The strip of the tools: a full-width row against a bar, or a column at the right edge between the bars.
void placeToolStrip(UiRect& rect, const ToolRowLayout& layout, float headerHeight) {
  switch (layout.place) {
    case ToolPlace::AboveBottomBar:
      rect.anchorMin = {0.0F, 0.0F};
      rect.anchorMax = {1.0F, 0.0F};
      rect.offsetMin = {0.0F, layout.offset};
      rect.offsetMax = {0.0F, layout.offset + layout.height};
      break;
    case ToolPlace::UnderHeader:
      rect.anchorMin = {0.0F, 1.0F};
      rect.anchorMax = {1.0F, 1.0F};
      rect.offsetMin = {0.0F, -(layout.offset + layout.height)};
      rect.offsetMax = {0.0F, -layout.offset};
      break;
    case ToolPlace::RightEdge:
      rect.anchorMin = {1.0F, 0.0F};
      rect.anchorMax = {1.0F, 1.0F};
      rect.offsetMin = {-layout.height, kBottomBarHeight};
      rect.offsetMax = {0.0F, -headerHeight};
      break;
  }
}

// In a row, slots count from its left edge, or from its right edge; in the column, the left slots stand
// above its middle and the right ones below it, so that the Lock toggle is the lowest.
void placeToolButton(SceneObject& button, int slot, bool fromRight, const ToolRowLayout& layout) {
  const float size = layout.height - 2.0F * kToolButtonMargin;
  const float step = size + kButtonGap;
  if (layout.place == ToolPlace::RightEdge) {
    const float y = fromRight ? -(static_cast<float>(2 - slot) + 0.5F) * step : (static_cast<float>(2 - slot) + 0.5F) * step;
    button.get<UiRect>()->place({0.5F, 0.5F}, {size, size}, {0.0F, y});
    return;
  }
  const float centre = kBarMargin + size * 0.5F + static_cast<float>(slot) * step;
  button.get<UiRect>()->place({fromRight ? 1.0F : 0.0F, 0.5F}, {size, size}, {fromRight ? -centre : centre, 0.0F});
}

UiButton& addToolButton(Runtime& runtime, const std::string& name, SceneObject& row, const std::string& icon, GameUserInterface& display,
                        const std::function<void()>& action, SceneObject** iconObject = nullptr) {
  const RoundButton tool = addRoundButton(runtime, name, row, icon, kToolIconInset, display, action);
  if (iconObject) *iconObject = &tool.icon.object();
  return tool.button;
}

// Undo, Redo and Restart at the left; the Lock toggle at the right edge, Unlock all beside it.
void buildToolRow(Runtime& runtime, SceneObject& root, GameUserInterface& display, BoardTools& tools) {
  const ScreenSize screen = runtime.screenSize();
  const float scale = std::max(runtime.uiScale(), 1e-3F);
  const Vec2 canvas{static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
  const float headerHeight = headerLayout(runtime.ads().showsBanner()).height;
  const ToolRowLayout layout = toolRowLayout(canvas, headerHeight);

  SceneObject& row = addUiObject(runtime, "Tool Row", &root);
  placeToolStrip(*row.get<UiRect>(), layout, headerHeight);
  display.toolRow = &row;
  row.add<UiImage>(Sprite{}, palette::kBar);
  if (layout.place != ToolPlace::RightEdge) addBarEdge(runtime, row, layout.place == ToolPlace::UnderHeader);

  UiButton& undo = addToolButton(runtime, "Undo", row, "icons/undo", display, [&tools] { tools.OnUndoClick(); });
  placeToolButton(undo.object(), 0, false, layout);
  UiButton& redo = addToolButton(runtime, "Redo", row, "icons/redo", display, [&tools] { tools.OnRedoClick(); });
  placeToolButton(redo.object(), 1, false, layout);
  UiButton& restart = addToolButton(runtime, "Restart", row, "icons/restart", display, [&tools] { tools.OnRestartClick(); });
  placeToolButton(restart.object(), 2, false, layout);
  UiButton& lock = addToolButton(
      runtime, "Lock", row, "icons/lock", display, [&tools] { tools.OnLockClick(); }, &tools.lockIcon);
  placeToolButton(lock.object(), 0, true, layout);
  UiButton& unlockAll = addToolButton(runtime, "Unlock All", row, "icons/unlock-all", display, [&tools] { tools.OnUnlockAllClick(); });
  placeToolButton(unlockAll.object(), 1, true, layout);

  undo.accessibleName = "Undo";
  redo.accessibleName = "Redo";
  restart.accessibleName = "Restart";
  lock.accessibleName = "Lock pieces: off";
  unlockAll.accessibleName = "Unlock all";
  tools.undoButton = &undo.object();
  tools.redoButton = &redo.object();
  tools.restartButton = &restart.object();
  tools.lockButton = &lock.object();
  tools.unlockAllButton = &unlockAll.object();
  tools.lockPlate = &lock.object();
  tools.lockOffColor = palette::kRoundFace;
  tools.lockOnColor = palette::kWarmFace;
  tools.lockIconOffColor = palette::kBrightText;
  tools.lockIconOnColor = palette::kInkText;
}

// "Start this level again?", over a dim backdrop that keeps taps from the board; the board is frozen
// until it is answered.
void buildRestartDialog(Runtime& runtime, SceneObject& root, GameUserInterface& display, BoardTools& tools) {
  const DialogFrame frame = addDialogFrame(runtime, &root, {"Restart Dialog", "Restart Card", "Restart Panel"}, palette::kBackdrop,
                                           kQuestionPanelSize, kQuestionCardSize);
  SceneObject& dialog = *frame.shade;
  SceneObject& panel = *frame.panel;

  SceneObject& question = addElement(runtime, "Restart Question", &panel, {0.5F, 1.0F}, {400.0F, 50.0F}, {0.0F, -62.0F});
  addLabel(question, "Start this level again?", 32.0F, palette::kBrightText, true);
  SceneObject& detail = addElement(runtime, "Restart Detail", &panel, {0.5F, 1.0F}, {400.0F, 80.0F}, {0.0F, -138.0F});
  addLabel(detail, "Every piece turns back and every lock opens. The time spent stays.", 22.0F, palette::kStatsText);

  auto addChoice = [&](const std::string& name, const std::string& text, Color face, Color ink, float x, std::function<void()> action) {
    // Focusable, as in every dialog: the board, frozen meanwhile, takes no keys.
    addButton(runtime, name, panel, text, answerLook(face, ink, 30.0F), {0.5F, 0.0F}, {180.0F, 80.0F}, {x, 66.0F},
              [&display] { display.ButtonClickAudio(); }, action, {.partSeparator = " "});
  };
  addChoice("Restart Cancel", "Cancel", palette::kRoundFace, palette::kBrightText, -100.0F, [&tools] { tools.OnRestartCancelClick(); });
  addChoice("Restart Confirm", "Restart", palette::kWarmFace, palette::kInkText, 100.0F, [&tools] { tools.OnRestartConfirmClick(); });

  dialog.setActive(false);
  tools.restartDialog = &dialog;
}

// The starburst in the world behind a banner plate with the message, the level number and a fixed
// line, centred over the board. Both start inactive; the banner keeps them transparent until it shows.
void buildWinBanner(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  SceneObject& holder = addUiObject(runtime, "Win Banner", &root);
  holder.get<UiRect>()->stretch();
  WinBanner& banner = holder.add<WinBanner>();

  SceneObject& starburst = runtime.createObject("Starburst", &holder);
  SpriteNode& rays = starburst.add<SpriteNode>(runtime.sprite("effects/starburst"), kStarburstDrawOrder);
  rays.size = {kStarburstSize, kStarburstSize};
  rays.tint = palette::kWinStarburst;
  starburst.setActive(false);

  SceneObject& plate = addElement(runtime, "Banner", &holder, {0.5F, 0.5F}, kBannerSize);
  plate.add<UiImage>(runtime.sprite("ui/banner"));
  // A tap on a fully shown banner puts it away, as the next-level button does.
  UiButton& dismiss = plate.add<UiButton>();
  dismiss.focusable = false;
  dismiss.onPress([&display] { display.ButtonClickAudio(); });
  dismiss.onPress([&banner] { banner.OnPress(); });
  plate.setActive(false);

  // The three lines stand within the inner frame of the plate's face, a little above the picture's centre.
  SceneObject& message = addElement(runtime, "Banner Message", &plate, {0.5F, 0.5F}, {340.0F, 44.0F}, {0.0F, 62.0F});
  SceneObject& level = addElement(runtime, "Banner Level", &plate, {0.5F, 0.5F}, {340.0F, 72.0F}, {0.0F, 2.0F});
  SceneObject& line = addElement(runtime, "Banner Line", &plate, {0.5F, 0.5F}, {340.0F, 28.0F}, {0.0F, -50.0F});

  banner.banner = &plate;
  banner.starburst = &starburst;
  banner.topText = &addLabel(message, "", 40.0F, palette::kBannerMessage, true);
  banner.levelText = &addLabel(level, "", 72.0F, palette::kBannerLevel, true);
  banner.bottomText = &addLabel(line, kBannerLine, 24.0F, palette::kBannerLine);
  display.winBanner = &banner;
}

// Shown when a screenshot could not be saved: the board is frozen until the player presses OK. A dim
// backdrop over the whole screen keeps taps from the board meanwhile.
void buildShareFailDialog(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  // The panel's picture is a little translucent; an opaque card within its rounded edge keeps the
  // board behind from showing through the message, as in the menu's dialogs.
  const DialogFrame frame = addDialogFrame(runtime, &root, {"Share Fail Dialog", "Share Fail Card", "Share Fail Panel"}, palette::kBackdrop,
                                           kShareFailPanelSize, kShareFailCardSize);
  SceneObject& dialog = *frame.shade;
  SceneObject& panel = *frame.panel;

  SceneObject& message = addElement(runtime, "Share Fail Message", &panel, {0.5F, 1.0F}, {380.0F, 150.0F}, {0.0F, -100.0F});
  addLabel(message, "The picture to share could not be saved.", 30.0F, palette::kBrightText);

  addButton(
      runtime, "Share Fail OK", panel, "OK", answerLook(palette::kWarmFace, palette::kInkText, 34.0F), {0.5F, 0.0F}, {200.0F, 88.0F},
      {0.0F, 70.0F}, [&display] { display.ButtonClickAudio(); }, [&display] { display.OnShareFailDialogOkayClick(); },
      {.partSeparator = " "});

  dialog.setActive(false);
  display.shareFailDialog = &dialog;
}

// On a wide screen the header, the tools and the bottom bar become columns beside the board, at a
// scale of their own (board/WideScreenLayout.h); the scale comes first, as the tool row is placed by it.
void useSideColumnScaleOnWideScreens(Runtime& runtime) {
  runtime.setUiScaleRule([&runtime](ScreenSize screen) {
    return boardStandsBetweenColumns(screen, runtime.ads().showsBanner()) ? sideColumnUiScale(screen) : 0.0F;
  });
}

void standBesideTheBoardOnWideScreens(SceneObject& root, SceneObject& header, SceneObject& bar, SceneObject& tools, SceneObject& next) {
  SideColumns& columns = root.add<SideColumns>();
  columns.header = &header;
  columns.toolRow = &tools;
  columns.bottomBar = &bar;
  columns.nextButton = &next;
}

}  // namespace

SceneObject& buildGameHud(Runtime& runtime) {
  SceneObject& root = runtime.createObject("Game User Interface");
  root.add<UiRect>().stretch();
  GameUserInterface& display = root.add<GameUserInterface>();
  // For left hands every button of the display changes sides, whichever bar it stands in.
  root.add<LeftHandMirror>();
  root.add<GameAnnouncer>();
  // The banner lies under the bars in drawing order; they never overlap.
  buildWinBanner(runtime, root, display);
  useSideColumnScaleOnWideScreens(runtime);
  SceneObject& header = buildHeader(runtime, root, display);
  SceneObject& bar = buildBottomBar(runtime, root, display);
  BoardTools& tools = root.add<BoardTools>();
  buildToolRow(runtime, root, display, tools);
  buildShareFailDialog(runtime, root, display);
  buildRestartDialog(runtime, root, display, tools);
  standBesideTheBoardOnWideScreens(root, header, bar, *display.toolRow, *display.nextButton);
  return root;
}

}  // namespace tessarine
